/*
 * Checks the storage helpers under the saves: round trips through preferences, text files and
 * binary files, and a list of named objects that can be saved. A Sample is written as JSON and
 * must come back with equal fields, while absent, cleared or unreadable data must give an empty
 * result rather than a default object. The binary form is the compact JSON behind a length prefix,
 * whose encoding is tested on its own. Stores live in memory and files in a TempDir, so the tests
 * leave nothing for one another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/store/Files.h"
#include "save/DictionarySerializable.h"
#include "save/SaveLoad.h"

namespace isle {
namespace {

// The defaults 3 and 0.5 differ from the values the tests store, so a field skipped on reading
// shows up. The order of the Add calls is the key order in the JSON, which the binary test
// compares literally.
struct Sample {
  std::string name;
  int count = 3;
  float ratio = 0.5f;
  static void Describe(FieldList<Sample>& f) {
    f.Add("name", &Sample::name).Add("count", &Sample::count).Add("ratio", &Sample::ratio);
  }
};

class TempDir {
 public:
  TempDir() {
    // The process id separates test programs running at once, the counter separates instances
    // within one. Leftovers under the same name are removed, and the folder is not created, so
    // saving has to make it.
    path_ = std::filesystem::temp_directory_path() /
            ("isle-saveload-" + std::to_string(::getpid()) + "-" + std::to_string(counter_++));
    std::filesystem::remove_all(path_);
  }
  ~TempDir() { std::filesystem::remove_all(path_); }
  std::string File(const char* name) const { return (path_ / name).string(); }

 private:
  static inline int counter_ = 0;
  std::filesystem::path path_;
};

TEST(SaveLoad, PreferencesRoundTripAndAbsentOrClearedKeysGiveNothing) {
  Log log;
  auto store = PreferenceStore::InMemory(log);
  EXPECT_FALSE(SaveLoad::LoadFromPreferences<Sample>(*store, log, "rec"));
  SaveLoad::SaveToPreferences(*store, "rec", Sample{"tree", 7, 0.1f});
  EXPECT_NE(store->GetString("rec").find("\n"), std::string::npos) << "pretty-printed";
  auto back = SaveLoad::LoadFromPreferences<Sample>(*store, log, "rec");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->name, "tree");
  EXPECT_EQ(back->count, 7);
  // An exact comparison although 0.1 has no exact binary form: the text must carry enough digits
  // to give back the same float.
  EXPECT_EQ(back->ratio, 0.1f);
  SaveLoad::ClearPreferences(*store, "rec");
  EXPECT_FALSE(SaveLoad::LoadFromPreferences<Sample>(*store, log, "rec"));
}

TEST(SaveLoad, UnreadableStoredTextIsReportedAndGivesNothing) {
  Log log;
  log.SetCapture(true);
  log.SetQuiet(true);
  auto store = PreferenceStore::InMemory(log);
  // Well-formed JSON, but count holds text where Sample has an int. The report must name both the
  // stored key and the field.
  store->SetString("rec", "{\"count\": \"many\"}");
  EXPECT_FALSE(SaveLoad::LoadFromPreferences<Sample>(*store, log, "rec"));
  EXPECT_TRUE(log.Contains("rec"));
  EXPECT_TRUE(log.Contains("count"));
}

TEST(SaveLoad, TextAndBinaryFilesRoundTripAndMissingFilesGiveNothing) {
  TempDir dir;
  Log log;
  Sample s{"stone", 12, 2.25f};
  EXPECT_FALSE(SaveLoad::LoadFromTextFile<Sample>(log, dir.File("a.json")));
  EXPECT_FALSE(SaveLoad::LoadFromBinaryFile<Sample>(log, dir.File("a.bin")));
  ASSERT_TRUE(SaveLoad::SaveToTextFile(log, dir.File("sub/a.json"), s)) << "folder created";
  ASSERT_TRUE(SaveLoad::SaveToBinaryFile(log, dir.File("a.bin"), s));
  auto t = SaveLoad::LoadFromTextFile<Sample>(log, dir.File("sub/a.json"));
  auto b = SaveLoad::LoadFromBinaryFile<Sample>(log, dir.File("a.bin"));
  ASSERT_TRUE(t && b);
  EXPECT_EQ(t->name, "stone");
  EXPECT_EQ(b->count, 12);
  EXPECT_EQ(b->ratio, 2.25f);
  auto bytes = Files::ReadBinary(dir.File("a.bin"));
  ASSERT_TRUE(bytes);
  // Skips the length prefix, which is a single byte here because the text has 40 characters, fewer
  // than 128.
  std::string compact(bytes->begin() + 1, bytes->end());
  EXPECT_EQ(compact, "{\"name\":\"stone\",\"count\":12,\"ratio\":2.25}");
  EXPECT_EQ((*bytes)[0], compact.size());
}

TEST(SaveLoad, LengthPrefixIsSevenBitsLowFirst) {
  struct Case {
    size_t length;
    std::vector<uint8_t> prefix;
  };
  // Each prefix byte carries seven bits, lowest group first, and a set top bit announces another
  // byte. 200 has low bits 0x48, sent as 0xC8, and the remaining 1 as 0x01. 127 is the last length
  // that fits one byte, and 16384 the first that needs three.
  for (const Case& c : {Case{0, {0x00}}, Case{127, {0x7F}}, Case{128, {0x80, 0x01}},
                        Case{200, {0xC8, 0x01}}, Case{16384, {0x80, 0x80, 0x01}}}) {
    std::vector<uint8_t> enc = SaveLoad::EncodeLengthPrefixed(std::string(c.length, 'x'));
    ASSERT_EQ(enc.size(), c.prefix.size() + c.length);
    EXPECT_EQ(std::vector<uint8_t>(enc.begin(), enc.begin() + c.prefix.size()), c.prefix) << c.length;
    auto dec = SaveLoad::DecodeLengthPrefixed(enc);
    ASSERT_TRUE(dec);
    EXPECT_EQ(dec->size(), c.length);
  }
  // Cut short, or a length running past the end: refused rather than read out of bounds.
  EXPECT_FALSE(SaveLoad::DecodeLengthPrefixed(std::vector<uint8_t>{}));
  // The set top bit promises another length byte that isn't there.
  EXPECT_FALSE(SaveLoad::DecodeLengthPrefixed(std::vector<uint8_t>{0x80}));
  // Announces five bytes where two follow.
  EXPECT_FALSE(SaveLoad::DecodeLengthPrefixed(std::vector<uint8_t>{0x05, 'a', 'b'}));
}

TEST(SaveLoad, TryCreateFileCreatesOnceAndReportsFailures) {
  TempDir dir;
  Log log;
  log.SetCapture(true);
  log.SetQuiet(true);
  EXPECT_TRUE(SaveLoad::TryCreateFile(log, dir.File("x/y/z.txt")));
  EXPECT_TRUE(std::filesystem::exists(dir.File("x/y/z.txt")));
  EXPECT_FALSE(SaveLoad::TryCreateFile(log, dir.File("x/y/z.txt"))) << "exists already";
  // z.txt is a file by now, so it can't serve as the folder of another one.
  EXPECT_FALSE(SaveLoad::TryCreateFile(log, dir.File("x/y/z.txt/inner.txt")));
  EXPECT_FALSE(log.Lines().empty()) << "a failure writes its message";
}

struct Named : INamedObject {
  std::string n;
  int v = 0;
  std::string Name() const override { return n; }
  void SetName(std::string s) override { n = std::move(s); }
  static void Describe(FieldList<Named>& f) { f.Add("n", &Named::n).Add("v", &Named::v); }
};
// A second type under the same base, so that a typed Get can find the name and still have to
// refuse the object.
struct OtherNamed : INamedObject {
  std::string Name() const override { return "other"; }
  void SetName(std::string) override {}
};

std::shared_ptr<Named> MakeNamed(std::string n, int v) {
  auto p = std::make_shared<Named>();
  p->n = std::move(n);
  p->v = v;
  return p;
}

TEST(DictionarySerializable, AddReplaceRemoveAndTypedGet) {
  DictionarySerializable<INamedObject> d;
  d.Add(MakeNamed("a", 1));
  d.Add(MakeNamed("b", 2));
  d.Add(MakeNamed("a", 3), false);
  EXPECT_EQ(d.Get<Named>("a")->v, 1) << "replace=false keeps the old element";
  d.Add(MakeNamed("a", 4));
  EXPECT_EQ(d.Get<Named>("a")->v, 4);
  EXPECT_EQ(d.items.size(), 2u);
  EXPECT_EQ(d.items[0]->Name(), "a") << "replaced in place";
  d.Add(std::make_shared<OtherNamed>());
  EXPECT_EQ(d.Get<Named>("other"), nullptr) << "right name, other type";
  EXPECT_NE(d.Get("other"), nullptr);
  // Removing position 0 moves b from 1 to 0 and the last element from 2 to 1; a name index left as
  // it was would point one too far.
  d.Remove("a");
  EXPECT_EQ(d.Get("a"), nullptr);
  EXPECT_EQ(d.Get<Named>("b")->v, 2) << "index rebuilt after later elements moved up";
}

TEST(DictionarySerializable, SavedListRebuildsItsIndexAfterLoading) {
  DictionarySerializable<Named> d;
  d.Add(MakeNamed("x", 5));
  d.Add(MakeNamed("y", 6));
  JsonReadContext ctx(ReadMode::Lenient, "test");
  auto back = FromJson<DictionarySerializable<Named>>(ToJson(d, false), ctx);
  ASSERT_TRUE(back);
  // The JSON holds the items and no index, so finding y by name shows that loading built the index
  // again.
  EXPECT_EQ(back->Get("y")->v, 6);
  EXPECT_EQ(ToJson(d, false), "{\"items\":[{\"n\":\"x\",\"v\":5},{\"n\":\"y\",\"v\":6}]}");
}

}  // namespace
}  // namespace isle
