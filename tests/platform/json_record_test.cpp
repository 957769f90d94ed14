/*
 * Checks how C++ records are turned into JSON text and back, down to exact output, error messages
 * and float bits. The small record types register their members by name in a Describe function,
 * and the tests push values of those types through the write calls (ToJson, ToJsonValue,
 * WriteRecord) and the read calls (FromJson, ReadInto, ReadRecord). A read context carries the
 * mode, the source name, the current path and the errors found, while a write context collects
 * warnings. Expected texts and messages are spelled out in full, so the order of Add calls, the
 * member names and the default values of the record types are part of what the tests compare.
 */
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/data/JsonRecord.h"

namespace isle {

// A reference to another object, written as its id and read back by looking a name up through
// the resolver the caller put into JsonReadContext::user (as the scene loader does with ids).
struct TestRef {
  // Stays -1 until a read has resolved a name, which tells an unset reference from one that points
  // at id 0.
  int id = -1;
  bool operator==(const TestRef&) const = default;
};

using TestResolver = std::map<std::string, int>;

// This stands outside the unnamed namespace below because a specialization must be declared in a
// namespace that encloses its template. It must also come before Linked, whose Describe uses the
// codec for TestRef.
template <>
struct JsonCodec<TestRef> {
  // Writing gives the numeric id while reading expects a name, so the output of this codec can't
  // be fed back into its own Read: an id of 4 is written as 4, and Read refuses a number.
  static Json Write(const TestRef& r, JsonWriteContext&) { return Json(r.id); }
  static bool Read(const Json& j, TestRef& r, JsonReadContext& ctx) {
    // The user slot is untyped, so nothing checks this cast. The caller must have stored the
    // address of a TestResolver that stays alive for the whole read.
    auto* names = static_cast<const TestResolver*>(ctx.user);
    if (!names) {
      ctx.Error("references need a resolver");
      return false;
    }
    // The type is tested before get, because asking the JSON library for a string from another
    // kind of value throws instead of returning an error.
    if (!j.is_string()) {
      ctx.TypeError("an object name", j);
      return false;
    }
    // A lookup with find keeps an unknown name apart from a known one. On failure r is left as it
    // was, and the message quotes the name so that the author of the file can search for it.
    auto it = names->find(j.get<std::string>());
    if (it == names->end()) {
      ctx.Error("no object called \"" + j.get<std::string>() + "\"");
      return false;
    }
    r.id = it->second;
    return true;
  }
};

namespace {

// The values leave a gap at 1, so a codec that wrote the position of an enumerator instead of its
// value would give 1 for Angry, not 2. The 8-bit underlying type sets the range 0 to 255 seen in
// the error for mood 300.
enum class Mood : std::uint8_t { Calm = 0, Angry = 2 };
// An unscoped enum with no stated underlying type. The negative enumerator forces a signed one, so
// -3 has to be accepted on reading.
enum Plain { kPlainLow = -3, kPlainHigh = 7 };

// The default label is not empty, so a test can tell a label that was never read from one read as
// an empty string.
struct Inner {
  int id = 0;
  std::string label = "none";
  bool operator==(const Inner&) const = default;
  // Add ties a JSON name to a pointer to member and returns the list, which lets calls be chained.
  // The order of the calls becomes the order of the output.
  static void Describe(FieldList<Inner>& f) { f.Add("id", &Inner::id).Add("label", &Inner::label); }
};

// Holds one member for each kind of value the round trip covers. A new kind needs a member, an Add
// line and a non-default value in FilledEverything; without the last, the test would compare one
// default with another and pass even if the member were never read.
struct Everything {
  bool flag = false;
  std::int8_t i8 = 0;
  std::uint8_t u8 = 0;
  std::int16_t i16 = 0;
  std::uint16_t u16 = 0;
  std::int32_t i32 = 0;
  std::uint32_t u32 = 0;
  std::int64_t i64 = 0;
  std::uint64_t u64 = 0;
  float f = 0;
  double d = 0;
  std::string s;
  Mood mood = Mood::Calm;
  Plain plain = kPlainLow;
  Vec2 v2;
  Vec3 v3;
  Quat q;
  Color c;
  std::vector<int> ints;
  // std::vector<bool> packs its elements and hands out proxy objects instead of bool references,
  // so reading into it can't work the way it does for a vector of ints.
  std::vector<bool> bools;
  std::vector<Inner> inners;
  std::vector<std::vector<std::string>> grid;
  std::optional<int> maybe;
  std::optional<Inner> maybeInner;
  std::map<std::string, float> weights;
  std::map<std::string, Inner> named;
  Inner inner;

  // Being defaulted, this takes in new members by itself. It compares floats by value, so a NaN in
  // any member would make two identical objects unequal.
  bool operator==(const Everything&) const = default;

  static void Describe(FieldList<Everything>& f) {
    f.Add("flag", &Everything::flag)
        .Add("i8", &Everything::i8)
        .Add("u8", &Everything::u8)
        .Add("i16", &Everything::i16)
        .Add("u16", &Everything::u16)
        .Add("i32", &Everything::i32)
        .Add("u32", &Everything::u32)
        .Add("i64", &Everything::i64)
        .Add("u64", &Everything::u64)
        .Add("f", &Everything::f)
        .Add("d", &Everything::d)
        .Add("s", &Everything::s)
        .Add("mood", &Everything::mood)
        .Add("plain", &Everything::plain)
        .Add("v2", &Everything::v2)
        .Add("v3", &Everything::v3)
        .Add("q", &Everything::q)
        .Add("c", &Everything::c)
        .Add("ints", &Everything::ints)
        .Add("bools", &Everything::bools)
        .Add("inners", &Everything::inners)
        .Add("grid", &Everything::grid)
        .Add("maybe", &Everything::maybe)
        .Add("maybeInner", &Everything::maybeInner)
        .Add("weights", &Everything::weights)
        .Add("named", &Everything::named)
        .Add("inner", &Everything::inner);
  }
};

// Builds the fullest object the tests use. The integers sit at an end of their range, where a
// conversion through a narrower or differently signed type would show.
Everything FilledEverything() {
  Everything e;
  e.flag = true;
  e.i8 = -128;
  e.u8 = 255;
  e.i16 = -32768;
  e.u16 = 65535;
  e.i32 = std::numeric_limits<std::int32_t>::min();
  e.u32 = std::numeric_limits<std::uint32_t>::max();
  e.i64 = std::numeric_limits<std::int64_t>::min();
  e.u64 = std::numeric_limits<std::uint64_t>::max();
  e.f = 0.1f;
  // The sum rounds to the next double above 0.1, so writing too few digits would read back as
  // plain 0.1 and fail the comparison.
  e.d = 0.1 + 1e-17;
  // Covers characters that JSON must escape (quote, backslash, newline, tab) and one two-byte
  // UTF-8 character.
  e.s = "quote \" slash \\ line\n tab\t caf\xc3\xa9";
  e.mood = Mood::Angry;
  e.plain = kPlainHigh;
  e.v2 = {1.5f, -2};
  e.v3 = {0.25f, 1e-3f, -7};
  e.q = {0, 0.70710677f, 0, 0.70710677f};
  e.c = {0.2f, 0.4f, 0.6f, 0.8f};
  e.ints = {3, -1, 4};
  e.bools = {true, false, true};
  e.inners = {{1, "a"}, {2, "b"}};
  // The empty row in the middle must survive as an empty array and not be dropped, or the rows
  // after it would move up.
  e.grid = {{"x", "y"}, {}, {"z"}};
  // An optional that holds 0 is not the same as an empty one, so a writer that tested the value
  // instead of the presence would lose it.
  e.maybe = 0;
  e.maybeInner = Inner{9, "nine"};
  // Given as wood then rock, but std::map keeps its keys sorted, so rock is written first.
  e.weights = {{"wood", 0.5f}, {"rock", 2}};
  e.named = {{"first", {10, "ten"}}};
  e.inner = {42, "answer"};
  return e;
}

// The record behind most of the layout and error tests. Its member names and Add order appear
// literally in the expected texts, so a change here has to be carried over to them.
struct SaveData {
  std::string name;
  int state = 0;
  float progress = 0;
  std::vector<int> list;
  bool flag = false;
  std::uint8_t small = 0;
  Vec3 pos;
  std::optional<int> opt;
  std::map<std::string, int> counts;
  Inner inner;
  Mood mood = Mood::Calm;
  std::vector<Inner> inners;

  static void Describe(FieldList<SaveData>& f) {
    f.Add("name", &SaveData::name)
        .Add("state", &SaveData::state)
        .Add("progress", &SaveData::progress)
        .Add("list", &SaveData::list)
        .Add("flag", &SaveData::flag)
        .Add("small", &SaveData::small)
        .Add("pos", &SaveData::pos)
        .Add("opt", &SaveData::opt)
        .Add("counts", &SaveData::counts)
        .Add("inner", &SaveData::inner)
        .Add("mood", &SaveData::mood)
        .Add("inners", &SaveData::inners);
  }
};

// The default of 10 for hp lets a test tell a missing member, which leaves 10, from one that was
// read or zeroed.
struct Building {
  std::string name;
  int hp = 10;
  static void Describe(FieldList<Building>& f) { f.Add("name", &Building::name).Add("hp", &Building::hp); }
};

struct Tagged {
  std::string tag = "untagged";
  static void Describe(FieldList<Tagged>& f) { f.Add("tag", &Tagged::tag); }
};

// Two bases, so the second sits at a non-zero offset inside the derived object.
struct Mine : Building, Tagged {
  float rate = 1;
  // The base functions record into this same list, so their call order fixes the output order:
  // name and hp, then tag, then rate. The members of Tagged also need the address shift from Mine
  // to its second base.
  static void Describe(FieldList<Mine>& f) {
    Building::Describe(f);
    Tagged::Describe(f);
    f.Add("rate", &Mine::rate);
  }
};

// Adds a base member directly and calls the base Describe of a two-level chain.
struct DeepMine : Mine {
  int depth = 0;
  // Mine::Describe already brings in the members of both its bases, so calling those here as well
  // would register name, hp and tag twice.
  static void Describe(FieldList<DeepMine>& f) {
    Mine::Describe(f);
    f.Add("depth", &DeepMine::depth);
  }
};

// No Describe of its own: it is described by its base's.
struct PlainBuilding : Building {
  // Not registered anywhere, so it is neither written nor known by name when reading.
  int ignored = 5;
};

// The names are deliberately out of alphabetical order, so a JSON object that sorted its keys
// would give a different text from the declared order.
struct Ordered {
  int zebra = 1;
  int apple = 2;
  int mango = 3;
  static void Describe(FieldList<Ordered>& f) {
    f.Add("zebra", &Ordered::zebra).Add("apple", &Ordered::apple).Add("mango", &Ordered::mango);
  }
};

// With a single one-letter member the text around the number has a fixed length, which the bit
// pattern sweep relies on to cut the number out.
struct FloatBox {
  float f = 0;
  static void Describe(FieldList<FloatBox>& f) { f.Add("f", &FloatBox::f); }
};

struct DoubleBox {
  double d = 0;
  static void Describe(FieldList<DoubleBox>& f) { f.Add("d", &DoubleBox::d); }
};

// Uses the custom codec both for a direct member and for the elements of a vector, so the context
// with its resolver has to reach nested reads too.
struct Linked {
  TestRef target;
  std::vector<TestRef> others;
  static void Describe(FieldList<Linked>& f) { f.Add("target", &Linked::target).Add("others", &Linked::others); }
};

// A scene-shaped nesting, to check the paths of deep errors.
struct MoverFields {
  float speed = 0;
  static void Describe(FieldList<MoverFields>& f) { f.Add("speed", &MoverFields::speed); }
};
// The type string does not choose the shape of fields here: a component called Mesh still holds
// MoverFields, left at their defaults when absent.
struct SceneComponent {
  std::string type;
  MoverFields fields;
  static void Describe(FieldList<SceneComponent>& f) {
    f.Add("type", &SceneComponent::type).Add("fields", &SceneComponent::fields);
  }
};
struct SceneObject {
  std::string name;
  std::vector<SceneComponent> components;
  static void Describe(FieldList<SceneObject>& f) {
    f.Add("name", &SceneObject::name).Add("components", &SceneObject::components);
  }
};
struct SceneFile {
  std::vector<SceneObject> objects;
  static void Describe(FieldList<SceneFile>& f) { f.Add("objects", &SceneFile::objects); }
};

std::uint32_t Bits(float f) { return std::bit_cast<std::uint32_t>(f); }

// ---------------------------------------------------------------------------------------------

TEST(JsonRecord, EveryFieldKindRoundTripsInBothLayouts) {
  const Everything original = FilledEverything();
  for (bool pretty : {false, true}) {
    // Strict mode makes the round trip check names as well: a member written under a name the
    // reader doesn't know would be an error instead of being skipped.
    JsonReadContext ctx(ReadMode::Strict, "everything.json");
    std::optional<Everything> back = FromJson<Everything>(ToJson(original, pretty), ctx);
    // This has to be an ASSERT, since the lines below dereference the result. The message guards
    // against an empty error list before taking its first entry.
    ASSERT_TRUE(back) << (ctx.errors.empty() ? "" : ctx.errors[0]);
    EXPECT_TRUE(ctx.errors.empty());
    EXPECT_TRUE(*back == original) << "pretty=" << pretty;
    // Writing the result again catches differences that == can't see, such as the sign of a zero.
    EXPECT_EQ(ToJson(*back, pretty), ToJson(original, pretty));
  }
}

TEST(JsonRecord, ValuesAreStoredInTheirNaturalJsonForm) {
  Json j = ToJsonValue(FilledEverything());
  EXPECT_EQ(j["mood"], 2);
  EXPECT_EQ(j["plain"], 7);
  // A float is held as the double nearest to its shortest decimal, not as the float's exact value.
  EXPECT_EQ(j["v3"]["y"].get<double>(), 0.001);
  // Widened directly, 1e-3f is about 0.0010000000475, which would be printed with its long tail.
  // Going through the shortest decimal keeps the value at 0.001.
  EXPECT_NE(j["v3"]["y"].get<double>(), static_cast<double>(1e-3f));
  EXPECT_EQ(DumpJson(j["v3"], false), R"({"x":0.25,"y":0.001,"z":-7.0})");           // written shortest
  EXPECT_EQ(DumpJson(j["q"], false), R"({"x":0.0,"y":0.70710677,"z":0.0,"w":0.70710677})");
  EXPECT_EQ(DumpJson(j["c"], false), R"({"r":0.2,"g":0.4,"b":0.6,"a":0.8})");
  EXPECT_EQ(DumpJson(j["maybeInner"], false), R"({"id":9,"label":"nine"})");
  EXPECT_EQ(DumpJson(j["weights"], false), R"({"rock":2.0,"wood":0.5})");
  EXPECT_EQ(DumpJson(j["grid"], false), R"([["x","y"],[],["z"]])");
  // These two limits fail if integers pass through a double, which can't hold 2^64 - 1 exactly, or
  // if unsigned values are stored as signed.
  EXPECT_EQ(j["u64"].get<std::uint64_t>(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(j["i64"].get<std::int64_t>(), std::numeric_limits<std::int64_t>::min());

  Everything empty;
  Json e = ToJsonValue(empty);
  EXPECT_TRUE(e["maybe"].is_null());
  EXPECT_TRUE(e["maybeInner"].is_null());
  EXPECT_EQ(DumpJson(e["named"], false), "{}");
}

TEST(JsonRecord, OptionalReadsNullAsEmptyAndAValueAsEngaged) {
  Everything e = FilledEverything();
  JsonReadContext ctx(ReadMode::Strict, "t");
  // One read covers both directions: maybe holds 0 and is emptied by null, while maybeInner
  // already holds id 9 and gets just a new label.
  ASSERT_TRUE(ReadInto(Json::parse(R"({"maybe": null, "maybeInner": {"label": "kept id"}})"), e, ctx));
  EXPECT_FALSE(e.maybe);
  ASSERT_TRUE(e.maybeInner);
  EXPECT_EQ(e.maybeInner->id, 9);  // the held value is the starting point
  EXPECT_EQ(e.maybeInner->label, "kept id");
  // Here maybe starts empty, so the read has to create the value first. Comparing the optional
  // with 4 also fails if it is still empty.
  ASSERT_TRUE(ReadInto(Json::parse(R"({"maybe": 4})"), e, ctx));
  EXPECT_EQ(e.maybe, 4);
}

TEST(JsonRecord, ContainersAreReplacedWholeAndElementsStartFromDefaults) {
  SaveData s;
  s.list = {1, 2, 3, 4};
  s.counts = {{"old", 1}};
  s.inners = {{5, "five"}, {6, "six"}};
  JsonReadContext ctx(ReadMode::Strict, "t");
  // Each container holds something beforehand that merging would leave behind: three more list
  // entries, the key "old" and a second record.
  ASSERT_TRUE(ReadInto(Json::parse(R"({"list": [9], "counts": {"new": 2}, "inners": [{"id": 7}]})"), s, ctx));
  EXPECT_EQ(s.list, std::vector<int>{9});
  EXPECT_EQ(s.counts, (std::map<std::string, int>{{"new", 2}}));
  ASSERT_EQ(s.inners.size(), 1u);
  EXPECT_EQ(s.inners[0].id, 7);
  EXPECT_EQ(s.inners[0].label, "none");  // Inner's default, not the old element's "five"
}

TEST(JsonRecord, NestedRecordsAndVectorsOfRecordsAreWrittenInFull) {
  SaveData s;
  s.inner = {1, "one"};
  // The second element is all defaults and must still be written with both members, not shortened
  // to an empty object.
  s.inners = {{2, "two"}, {}};
  Json j = ToJsonValue(s);
  EXPECT_EQ(DumpJson(j["inner"], false), R"({"id":1,"label":"one"})");
  EXPECT_EQ(DumpJson(j["inners"], false), R"([{"id":2,"label":"two"},{"id":0,"label":"none"}])");
}

// --- inheritance and order ---------------------------------------------------------------------

TEST(JsonRecordInheritance, BaseFieldsComeFirstThenDerivedInDeclarationOrder) {
  Mine m;
  m.name = "north";
  m.hp = 3;
  m.tag = "ore";
  m.rate = 2.5f;
  EXPECT_EQ(ToJson(m), R"({"name":"north","hp":3,"tag":"ore","rate":2.5})");

  DeepMine d;
  d.tag = "deep";
  d.depth = 4;
  // Members never assigned are written with their defaults, and a float with a whole value keeps
  // its fraction, so rate 1 appears as 1.0 while the integer hp appears as 10.
  EXPECT_EQ(ToJson(d), R"({"name":"","hp":10,"tag":"deep","rate":1.0,"depth":4})");
}

TEST(JsonRecordInheritance, FieldsOfEveryBaseAreReadIntoTheRightSubobject) {
  JsonReadContext ctx(ReadMode::Strict, "mine.json");
  // The members are given in the reverse of the declared order, so the values can land correctly
  // only if they are matched by name.
  auto d = FromJson<DeepMine>(R"({"depth": 8, "rate": 0.5, "tag": "t", "hp": 1, "name": "n"})", ctx);
  ASSERT_TRUE(d);
  EXPECT_EQ(d->name, "n");
  EXPECT_EQ(d->hp, 1);
  EXPECT_EQ(d->tag, "t");  // Tagged lives at a non-zero offset
  EXPECT_EQ(d->rate, 0.5f);
  EXPECT_EQ(d->depth, 8);
}

TEST(JsonRecordInheritance, ATypeWithoutItsOwnDescribeUsesItsBases) {
  PlainBuilding p;
  p.name = "hut";
  EXPECT_EQ(ToJson(p), R"({"name":"hut","hp":10})");
  // The list of names confirms that the extra member of PlainBuilding was never registered, which
  // the text alone would show less directly.
  EXPECT_EQ(RecordInfoOf<PlainBuilding>().NameList(), "name, hp");
}

TEST(JsonRecordOrder, OutputFollowsDeclarationOrderNotTheOrderOfTheInput) {
  JsonReadContext ctx(ReadMode::Strict, "o.json");
  // The input runs opposite to the declared order. Values are stored in the struct's members, so
  // nothing of the input order is left when it is written.
  auto o = FromJson<Ordered>(R"({"mango": 30, "apple": 20, "zebra": 10})", ctx);
  ASSERT_TRUE(o);
  EXPECT_EQ(ToJson(*o), R"({"zebra":10,"apple":20,"mango":30})");
}

// --- layout --------------------------------------------------------------------------------------

TEST(JsonRecordLayout, CompactHasNoWhitespaceAndPrettyIndentsByFourSpaces) {
  SaveData s;
  s.name = "a b";
  s.state = 1;
  s.progress = 0.5f;
  s.list = {1, 2};
  s.opt = 3;
  // The neighbouring raw strings join into one text. A member of every container kind is included,
  // with counts and inners left empty to show {} and [].
  EXPECT_EQ(ToJson(s, false),
            R"({"name":"a b","state":1,"progress":0.5,"list":[1,2],"flag":false,"small":0,)"
            R"("pos":{"x":0.0,"y":0.0,"z":0.0},"opt":3,"counts":{},"inner":{"id":0,"label":"none"},)"
            R"("mood":0,"inners":[]})");
  // Empty containers stay on one line even in this layout, nested levels add four spaces each, and
  // no newline follows the last brace.
  EXPECT_EQ(ToJson(s, true),
            "{\n"
            "    \"name\": \"a b\",\n"
            "    \"state\": 1,\n"
            "    \"progress\": 0.5,\n"
            "    \"list\": [\n"
            "        1,\n"
            "        2\n"
            "    ],\n"
            "    \"flag\": false,\n"
            "    \"small\": 0,\n"
            "    \"pos\": {\n"
            "        \"x\": 0.0,\n"
            "        \"y\": 0.0,\n"
            "        \"z\": 0.0\n"
            "    },\n"
            "    \"opt\": 3,\n"
            "    \"counts\": {},\n"
            "    \"inner\": {\n"
            "        \"id\": 0,\n"
            "        \"label\": \"none\"\n"
            "    },\n"
            "    \"mood\": 0,\n"
            "    \"inners\": []\n"
            "}");
}

TEST(JsonRecordLayout, OurLayoutMatchesTheLibraryLayoutApartFromNumbers) {
  // The sample holds integers but no fractions, because floats are where the two printers differ.
  // The last number is 2^64 - 1, which must stay unsigned to print correctly.
  Json j = Json::parse(R"({"a": [1, {"b": "x\ny", "c": []}, null, true], "d": {}, "e": -5, "f": 18446744073709551615})");
  EXPECT_EQ(DumpJson(j, false), j.dump());
  EXPECT_EQ(DumpJson(j, true), j.dump(4));
}

TEST(JsonRecordLayout, InvalidUtf8IsReplacedAndReported) {
  SaveData s;
  // The byte 0xff can't occur in valid UTF-8. With its default settings the library's own printer
  // throws on such a string, which would lose the whole save.
  s.name = "bad \xff byte";
  JsonWriteContext ctx;
  ctx.source = "save.json";
  std::string text = ToJson(s, false, ctx);
  // The three bytes are the UTF-8 form of U+FFFD, the replacement character. The text around it
  // has to stay as it was.
  EXPECT_NE(text.find("bad \xef\xbf\xbd byte"), std::string::npos);
  ASSERT_EQ(ctx.warnings.size(), 1u);
  EXPECT_NE(ctx.warnings[0].find("UTF-8"), std::string::npos);
}

// --- floats --------------------------------------------------------------------------------------

struct FloatCase {
  // The text is the bare number as it should appear after the member name, without the object
  // around it.
  float value;
  const char* text;
};

TEST(JsonRecordFloat, FloatsAreWrittenShortestAndReadBackBitForBit) {
  // The shortest text is the one with the fewest digits that still reads back as the same float.
  // For example 123456.789f really holds 123456.7890625, and 123456.79 is already closer to it
  // than to any neighbouring float, while 123456.8 is not.
  const FloatCase cases[] = {
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {1e-7f, "1e-07"},
      {3.4028235e38f, "3.4028235e+38"},
      {-3.4028235e38f, "-3.4028235e+38"},
      {123456.789f, "123456.79"},
      {-0.0f, "-0.0"},
      {0.0f, "0.0"},
      {1.0f, "1.0"},
      {-2.5f, "-2.5"},
      {1.0f / 3.0f, "0.33333334"},
      {16777216.0f, "16777216.0"},
      {2.00383f, "2.00383"},  // the library's own printer gives 2.0038299999999998
      {1.17549435e-38f, "1.1754944e-38"},  // smallest normal
      {1e-45f, "1e-45"},                   // smallest subnormal
      {7.038531e-26f, "7.038531e-26"},     // a cast from its double rounds to the wrong float
  };
  for (const FloatCase& c : cases) {
    FloatBox box{c.value};
    std::string text = ToJson(box);
    EXPECT_EQ(text, std::string(R"({"f":)") + c.text + "}") << c.text;
    JsonReadContext ctx(ReadMode::Strict, "f.json");
    auto back = FromJson<FloatBox>(text, ctx);
    ASSERT_TRUE(back) << c.text;
    // The bit comparison is what makes the -0.0 row meaningful.
    EXPECT_EQ(Bits(back->f), Bits(c.value)) << c.text;
  }
}

TEST(JsonRecordFloat, ASweepOfBitPatternsRoundTripsExactlyInTheShortestForm) {
  // A fixed start value and unsigned arithmetic, which wraps modulo 2^32 by definition, give the
  // same sequence on every run, so a failure can be repeated.
  std::uint32_t state = 12345;
  for (int i = 0; i < 20000; ++i) {
    state = state * 1664525u + 1013904223u;
    float f = std::bit_cast<float>(state);
    // Patterns with all exponent bits set are infinities or NaNs. Those are written as null and
    // would fail the read below, so they are skipped.
    if (!std::isfinite(f)) continue;
    std::string text = ToJson(FloatBox{f});
    JsonReadContext ctx(ReadMode::Strict, "sweep");
    auto back = FromJson<FloatBox>(text, ctx);
    ASSERT_TRUE(back) << text;
    // ASSERT stops the sweep at the first mismatch instead of printing thousands of them.
    ASSERT_EQ(Bits(back->f), Bits(f)) << text;
    char shortest[32];
    // Without a precision argument, std::to_chars gives the shortest text that reads back exactly.
    // It adds no terminating zero, so the string below is built from the start and end pointers.
    auto end = std::to_chars(shortest, shortest + sizeof shortest, f).ptr;
    // Five characters come before the number and one after it. For {"f":0.5}, nine characters
    // long, this takes three characters from position 5 and yields 0.5.
    std::string number = text.substr(5, text.size() - 6);  // {"f":...}
    std::string expected(shortest, end);
    // std::to_chars prints 1.0f as 1, but the writer keeps a mark that the value is a float. A
    // text that already has a point or an exponent, such as 1e-07, stays as it is.
    if (expected.find_first_of(".e") == std::string::npos) expected += ".0";
    ASSERT_EQ(number, expected);
  }
}

TEST(JsonRecordFloat, HandWrittenIntegersAndNearLimitNumbersAreAccepted) {
  JsonReadContext ctx(ReadMode::Strict, "f.json");
  auto a = FromJson<FloatBox>(R"({"f": 3})", ctx);
  ASSERT_TRUE(a);
  EXPECT_EQ(a->f, 3.0f);
  // The value lies above the largest float, about 3.40282347e38, but below the halfway point to
  // the next step at about 3.40282357e38, so it rounds down to the limit. A plain comparison
  // against the limit before rounding would refuse it.
  auto b = FromJson<FloatBox>(R"({"f": 3.40282356e38})", ctx);  // rounds to the largest float
  ASSERT_TRUE(b);
  EXPECT_EQ(b->f, std::numeric_limits<float>::max());
  // Both reads share one context, so this covers the first as well as the second.
  EXPECT_TRUE(ctx.errors.empty());
}

TEST(JsonRecordFloat, DoublesRoundTripExactly) {
  // The list includes the smallest subnormal double, 5e-324, and a large negative one, the two
  // ends where digits or exponents are most easily lost.
  for (double d : {0.1, 1.0 / 3.0, -1e300, 5e-324, 123456789.125}) {
    JsonReadContext ctx(ReadMode::Strict, "d.json");
    auto back = FromJson<DoubleBox>(ToJson(DoubleBox{d}), ctx);
    ASSERT_TRUE(back);
    EXPECT_EQ(std::bit_cast<std::uint64_t>(back->d), std::bit_cast<std::uint64_t>(d));
  }
  EXPECT_EQ(ToJson(DoubleBox{0.1}), R"({"d":0.1})");
}

// Non-finite values have no JSON form: they are written as null with a warning, and null is a
// type error when read back into a number, so the bad value never re-enters the game unnoticed.
TEST(JsonRecordFloat, NonFiniteValuesAreWrittenAsNullWithAWarningAndRefusedOnRead) {
  const float floats[] = {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                          -std::numeric_limits<float>::infinity()};
  for (float f : floats) {
    // A new context for each value keeps the warning count at one per write.
    JsonWriteContext w;
    w.source = "save.json";
    std::string text = ToJson(FloatBox{f}, false, w);
    EXPECT_EQ(text, R"({"f":null})");
    ASSERT_EQ(w.warnings.size(), 1u);
    EXPECT_TRUE(w.warnings[0].starts_with("save.json: /f: ")) << w.warnings[0];
    EXPECT_NE(w.warnings[0].find("written as null"), std::string::npos);

    // Lenient mode is used on purpose: it forgives unknown members, but a null where a number
    // belongs is still refused.
    JsonReadContext r(ReadMode::Lenient, "save.json");
    EXPECT_FALSE(FromJson<FloatBox>(text, r));
    ASSERT_EQ(r.errors.size(), 1u);
    EXPECT_EQ(r.errors[0], "save.json: /f: expected a number, found null");
  }
  JsonWriteContext w;
  EXPECT_EQ(ToJson(DoubleBox{std::nan("")}, false, w), R"({"d":null})");
  EXPECT_EQ(w.warnings.size(), 1u);
}

// --- leniency and strictness -----------------------------------------------------------------------

TEST(JsonRecordModes, MissingMembersKeepTheValuesTheObjectAlreadyHas) {
  // A missing member is no error in Strict mode either. The modes differ in what they do with
  // extra or repeated members.
  for (ReadMode mode : {ReadMode::Strict, ReadMode::Lenient}) {
    JsonReadContext ctx(mode, "save.json");
    auto fresh = FromJson<Building>("{}", ctx);
    ASSERT_TRUE(fresh);
    EXPECT_EQ(fresh->hp, 10);

    Building b;
    b.name = "kept";
    b.hp = 99;
    ASSERT_TRUE(ReadInto(Json::parse(R"({"hp": 4})"), b, ctx));
    EXPECT_EQ(b.name, "kept");
    EXPECT_EQ(b.hp, 4);

    Vec3 v{1, 2, 3};
    // A vector follows the same rule as a described record: x and z keep their old values when y
    // alone is given.
    ASSERT_TRUE(ReadInto(Json::parse(R"({"y": 20})"), v, ctx));
    EXPECT_EQ(v, (Vec3{1, 20, 3}));
    EXPECT_TRUE(ctx.errors.empty());
  }
}

TEST(JsonRecordModes, LenientReadsIgnoreUnknownMembers) {
  JsonReadContext ctx(ReadMode::Lenient, "save.json");
  // The unknown members hold an array and an object, which must be skipped whole. The known member
  // hp stands between them, so reading has to carry on correctly after the first.
  auto b = FromJson<Building>(R"({"name": "a", "addedLater": [1, 2], "hp": 2, "pos": {"w": 1}})", ctx);
  ASSERT_TRUE(b);
  EXPECT_EQ(b->name, "a");
  EXPECT_EQ(b->hp, 2);
  EXPECT_TRUE(ctx.errors.empty());
}

TEST(JsonRecordModes, StrictReadsRejectUnknownMembersListingTheKnownNames) {
  JsonReadContext ctx(ReadMode::Strict, "Map_1.json");
  // The misspelt hpp would leave hp at its default without notice in Lenient mode. Strict mode
  // reports it and lists the names it would have accepted.
  EXPECT_FALSE(FromJson<Building>(R"({"name": "a", "hpp": 2})", ctx));
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0], R"(Map_1.json: /hpp: unknown member "hpp"; known members: name, hp)");

  JsonReadContext vec(ReadMode::Strict, "Map_1.json");
  Vec3 v;
  EXPECT_FALSE(ReadInto(Json::parse(R"({"x": 1, "w": 2})"), v, vec));
  ASSERT_EQ(vec.errors.size(), 1u);
  EXPECT_EQ(vec.errors[0], R"(Map_1.json: /w: unknown member "w"; known members: x, y, z)");
  // The valid x came before the unknown w, yet it is not applied, because the read as a whole
  // failed.
  EXPECT_EQ(v, Vec3{});
}

TEST(JsonRecordModes, StrictReadsRejectAMemberNamedTwiceAndLenientKeepsTheLast) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {R"({"state": 1, "state": 2})", R"(s.json: /state: member "state" appears more than once)"},
      {R"({"inner": {"id": 1, "label": "a", "id": 2}})", R"(s.json: /inner/id: member "id" appears more than once)"},
      {R"({"list": [1, 2], "inners": [{}, {"id": 1}, [3, {"x": 0, "x": 1}]]})",
       R"(s.json: /inners/2/1/x: member "x" appears more than once)"},
  };
  for (const Case& c : cases) {
    JsonReadContext strict(ReadMode::Strict, "s.json");
    // Repeats are found while parsing, before any record type is involved. That is why the third
    // case may hold an array inside inners, which would not fit SaveData.
    EXPECT_FALSE(ParseJson(c.text, strict)) << c.text;
    ASSERT_EQ(strict.errors.size(), 1u) << c.text;
    EXPECT_EQ(strict.errors[0], c.error);
  }
  JsonReadContext lenient(ReadMode::Lenient, "s.json");
  auto s = FromJson<SaveData>(cases[0].text, lenient);
  ASSERT_TRUE(s);
  // The later value replaces the earlier one, so 2 remains.
  EXPECT_EQ(s->state, 2);
}

// --- wrong types ------------------------------------------------------------------------------------

struct WrongTypeCase {
  const char* text;
  const char* error;
};

TEST(JsonRecordErrors, WrongTypesAreErrorsInEveryModeWithPathExpectedAndFound) {
  // Some rows are less obvious. 1e3 is refused although it is whole, because its notation makes it
  // a floating-point number in the JSON library. In the key a/b~c the path turns ~ into ~0 and /
  // into ~1, as JSON Pointer does, so the slash isn't taken for a level. An error at the top has
  // an empty path, shown as (root).
  const WrongTypeCase cases[] = {
      {R"({"name": 5})", "save.json: /name: expected a string, found a number"},
      {R"({"state": "3"})", "save.json: /state: expected an integer, found a string"},
      {R"({"state": 2.5})", "save.json: /state: expected an integer, found 2.5"},
      {R"({"state": 1e3})", "save.json: /state: expected an integer, found 1000.0"},
      {R"({"state": 3000000000})",
       "save.json: /state: expected an integer from -2147483648 to 2147483647, found 3000000000"},
      {R"({"state": -3000000000})",
       "save.json: /state: expected an integer from -2147483648 to 2147483647, found -3000000000"},
      {R"({"small": -1})", "save.json: /small: expected an integer from 0 to 255, found -1"},
      {R"({"small": 256})", "save.json: /small: expected an integer from 0 to 255, found 256"},
      {R"({"progress": "fast"})", "save.json: /progress: expected a number, found a string"},
      {R"({"progress": null})", "save.json: /progress: expected a number, found null"},
      {R"({"progress": 1e39})",
       "save.json: /progress: expected a number within the float range (at most 3.4028235e+38 in size), "
       "found 1e+39"},
      {R"({"flag": 1})", "save.json: /flag: expected a boolean, found a number"},
      {R"({"flag": "true"})", "save.json: /flag: expected a boolean, found a string"},
      {R"({"list": {}})", "save.json: /list: expected an array, found an object"},
      {R"({"list": [1, "2", 3]})", "save.json: /list/1: expected an integer, found a string"},
      {R"({"pos": [1, 2, 3]})", "save.json: /pos: expected an object, found an array"},
      {R"({"pos": {"x": 1, "y": true}})", "save.json: /pos/y: expected a number, found a boolean"},
      {R"({"opt": "a"})", "save.json: /opt: expected an integer, found a string"},
      {R"({"counts": []})", "save.json: /counts: expected an object, found an array"},
      {R"({"counts": {"a/b~c": "x"}})", "save.json: /counts/a~1b~0c: expected an integer, found a string"},
      {R"({"inner": {"id": []}})", "save.json: /inner/id: expected an integer, found an array"},
      {R"({"inner": 7})", "save.json: /inner: expected an object, found a number"},
      {R"({"inners": [{}, {"label": 1}]})", "save.json: /inners/1/label: expected a string, found a number"},
      {R"({"mood": "Angry"})", "save.json: /mood: expected an integer, found a string"},
      {R"({"mood": 300})", "save.json: /mood: expected an integer from 0 to 255, found 300"},
      {R"([])", "save.json: (root): expected an object, found an array"},
      {R"("text")", "save.json: (root): expected an object, found a string"},
  };
  for (ReadMode mode : {ReadMode::Strict, ReadMode::Lenient}) {
    for (const WrongTypeCase& c : cases) {
      // A fresh context per case is what allows the check for exactly one error.
      JsonReadContext ctx(mode, "save.json");
      EXPECT_FALSE(FromJson<SaveData>(c.text, ctx)) << c.text;
      ASSERT_EQ(ctx.errors.size(), 1u) << c.text;
      EXPECT_EQ(ctx.errors[0], c.error);
    }
  }
}

TEST(JsonRecordErrors, IntegerLimitsAreExact) {
  struct Case {
    const char* text;
    bool ok;
  };
  // The rows pair limits with values one step outside. 9223372036854775808 is one more than the
  // largest signed 64-bit value but fits an unsigned one, so it must be refused for i64 and not
  // wrapped to a negative number.
  const Case cases[] = {
      {R"({"i64": -9223372036854775808})", true}, {R"({"i64": 9223372036854775807})", true},
      {R"({"i64": 9223372036854775808})", false}, {R"({"u64": 18446744073709551615})", true},
      {R"({"u64": -1})", false},                  {R"({"i8": -129})", false},
      {R"({"i8": 127})", true},                   {R"({"u16": 65536})", false},
      {R"({"u32": 4294967295})", true},           {R"({"plain": -3})", true},
  };
  for (const Case& c : cases) {
    JsonReadContext ctx(ReadMode::Strict, "e.json");
    EXPECT_EQ(FromJson<Everything>(c.text, ctx).has_value(), c.ok) << c.text;
    // A refused value must leave exactly one message, and an accepted one none.
    EXPECT_EQ(ctx.errors.size(), c.ok ? 0u : 1u) << c.text;
  }
}

TEST(JsonRecordErrors, OneReadReportsEveryProblemInFileOrder) {
  JsonReadContext ctx(ReadMode::Strict, "save.json");
  // Reading goes on after a problem, even within an array: elements 0 and 2 are both reported
  // while the valid 2 between them is not. The unknown member takes its place among the others by
  // its position in the text.
  EXPECT_FALSE(FromJson<SaveData>(R"({"state": "x", "bogus": 1, "list": [true, 2, null]})", ctx));
  ASSERT_EQ(ctx.errors.size(), 4u);
  EXPECT_EQ(ctx.errors[0], "save.json: /state: expected an integer, found a string");
  EXPECT_TRUE(ctx.errors[1].starts_with(R"(save.json: /bogus: unknown member "bogus")"));
  EXPECT_EQ(ctx.errors[2], "save.json: /list/0: expected an integer, found a boolean");
  EXPECT_EQ(ctx.errors[3], "save.json: /list/2: expected an integer, found null");
}

TEST(JsonRecordErrors, DeepErrorsNameTheFullPath) {
  // Indexes in paths start at 0, so the bad speed sits in object 2 and component 1. The earlier
  // siblings are valid and must leave no trace in the path.
  const char* text = R"({"objects": [
      {"name": "a"}, {"name": "b"},
      {"name": "c", "components": [{"type": "Mesh"}, {"type": "Mover", "fields": {"speed": "fast"}}]}]})";
  JsonReadContext ctx(ReadMode::Strict, "Map_1.json");
  EXPECT_FALSE(FromJson<SceneFile>(text, ctx));
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0], "Map_1.json: /objects/2/components/1/fields/speed: expected a number, found a string");
}

TEST(JsonRecordErrors, ErrorsAlsoGoToTheLogWhenOneIsGiven) {
  Log log;
  // Capture is switched on before the read, since the checks below look at the captured lines.
  log.SetCapture(true);
  log.SetQuiet(true);
  JsonReadContext ctx(ReadMode::Strict, "save.json");
  // The context keeps a pointer to the log, so the log has to outlive the read.
  ctx.log = &log;
  EXPECT_FALSE(FromJson<Building>(R"({"hp": "x"})", ctx));
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
  EXPECT_EQ(log.Lines()[0].text, "save.json: /hp: expected an integer, found a string");
}

// --- nothing applied halfway ---------------------------------------------------------------------------

TEST(JsonRecordAtomic, UnparsableTextIsReportedWithThePositionAndGivesNothing) {
  // Four ways to be unparsable: cut off after a comma, followed by extra text, empty, and with
  // single quotes. The checks leave the column open, because it depends on where the parser
  // notices the problem.
  const char* texts[] = {R"({"name": "a",)", R"({"name": "a"} trailing)", "", R"({"name": 'a'})"};
  for (const char* text : texts) {
    JsonReadContext ctx(ReadMode::Lenient, "save_3.json");
    EXPECT_FALSE(FromJson<SaveData>(text, ctx)) << text;
    ASSERT_EQ(ctx.errors.size(), 1u) << text;
    EXPECT_TRUE(ctx.errors[0].starts_with("save_3.json: parse error at line 1, column ")) << ctx.errors[0];
  }
  JsonReadContext multi(ReadMode::Lenient, "save_3.json");
  EXPECT_FALSE(FromJson<SaveData>("{\n  \"name\": \"a\"\n  \"state\": 1\n}", multi));
  ASSERT_EQ(multi.errors.size(), 1u);
  EXPECT_TRUE(multi.errors[0].starts_with("save_3.json: parse error at line 3, column ")) << multi.errors[0];
}

TEST(JsonRecordAtomic, AFailedReadLeavesTheTargetUntouched) {
  SaveData s;
  s.name = "old";
  s.state = 1;
  s.list = {1};
  s.pos = {1, 1, 1};
  JsonReadContext ctx(ReadMode::Lenient, "save.json");
  // Members before and after the bad one are valid; none of them may be applied.
  EXPECT_FALSE(ReadInto(Json::parse(R"({"name": "new", "list": [5, 6], "pos": {"x": 9, "y": "bad"}, "state": 7})"),
                        s, ctx));
  // The name stands before the bad member in the text and the state after it, so the two checks
  // cover both sides. The valid x beside the bad y must not be applied either.
  EXPECT_EQ(s.name, "old");
  EXPECT_EQ(s.state, 1);
  EXPECT_EQ(s.list, std::vector<int>{1});
  EXPECT_EQ(s.pos, (Vec3{1, 1, 1}));
}

// --- type-erased access --------------------------------------------------------------------------------

TEST(JsonRecordInfo, ListsFieldsInOrderAndFindsThemByName) {
  const RecordInfo& info = RecordInfoOf<Mine>();
  ASSERT_EQ(info.fields.size(), 4u);
  EXPECT_EQ(info.NameList(), "name, hp, tag, rate");
  // Find gives a pointer to the entry inside fields, not a copy. Index 2 follows from the two
  // members of Building that come first.
  EXPECT_EQ(info.Find("tag"), &info.fields[2]);
  // Names are matched with regard to case.
  EXPECT_EQ(info.Find("Tag"), nullptr);
  EXPECT_EQ(&RecordInfoOf<Mine>(), &info);  // built once
}

TEST(JsonRecordInfo, ATypeErasedCallerReadsAndWritesThroughAVoidPointer) {
  const RecordInfo& info = RecordInfoOf<Mine>();
  Mine m;
  // The pointer loses its type here, so the caller must pair it with the record info of the very
  // type it points to. For Mine that means the address of the whole object, not of one of its
  // bases.
  void* object = &m;
  JsonReadContext ctx(ReadMode::Strict, "Map_1.json");
  // The caller puts its own position into the path first, so messages from the record read below
  // begin with /objects/0.
  ctx.path.PushKey("objects");
  ctx.path.PushIndex(0);
  EXPECT_TRUE(ReadRecord(info, Json::parse(R"({"tag": "gold", "rate": 3})"), object, ctx));
  EXPECT_EQ(m.tag, "gold");
  EXPECT_EQ(m.rate, 3.0f);

  // A single field, as a template override would set it.
  JsonPathScope at(ctx.path, "hp");
  // Calling read on a field doesn't add the field's name to the path, so the scope above supplies
  // it. Without that scope the error below would point at /objects/0.
  EXPECT_TRUE(info.Find("hp")->read(Json(7), object, ctx));
  EXPECT_EQ(m.hp, 7);
  EXPECT_FALSE(info.Find("hp")->read(Json("seven"), object, ctx));
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0], "Map_1.json: /objects/0/hp: expected an integer, found a string");

  JsonWriteContext w;
  // Writing takes a pointer to const. The text also shows that hp is still 7 after the failed read
  // of "seven".
  const void* constObject = &m;
  EXPECT_EQ(DumpJson(WriteRecord(info, constObject, w), false), R"({"name":"","hp":7,"tag":"gold","rate":3.0})");
  // Writing a single field gives the bare value, without its name or an object around it.
  EXPECT_EQ(info.Find("tag")->write(constObject, w), Json("gold"));
}

// --- custom codecs ----------------------------------------------------------------------------------

TEST(JsonRecordCustomCodec, AReferenceCodecResolvesNamesThroughTheUserSlot) {
  TestResolver names{{"door", 4}, {"key", 9}};
  JsonReadContext ctx(ReadMode::Strict, "Map_1.json");
  // The context stores just the address, so names must outlive the reads that use it.
  ctx.user = &names;
  auto l = FromJson<Linked>(R"({"target": "door", "others": ["key", "door"]})", ctx);
  ASSERT_TRUE(l);
  EXPECT_EQ(l->target.id, 4);
  EXPECT_EQ(l->others, (std::vector<TestRef>{{9}, {4}}));
  // The output holds ids where the input held names, so this text is not meant to read back
  // through the same codec.
  EXPECT_EQ(ToJson(*l), R"({"target":4,"others":[9,4]})");

  // The first element resolves, but the second does not, and that fails the whole read. Reusing
  // the context works because the first read left no errors in it.
  EXPECT_FALSE(FromJson<Linked>(R"({"others": ["key", "window"]})", ctx));
  ASSERT_EQ(ctx.errors.size(), 1u);
  EXPECT_EQ(ctx.errors[0], R"(Map_1.json: /others/1: no object called "window")");
}

// --- bounds of one text ----------------------------------------------------------------------------------

std::string Repeat(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

TEST(JsonParseBounds, NestingUpToTheLimitParsesAndDeeperIsRefusedAtTheFirstValueTooDeep) {
  struct Case {
    std::string text;
    std::size_t maxDepth;
    std::string error;  // empty: parses
  };
  const std::size_t limit = kMaxJsonDepth;
  const std::string tooDeep = ": arrays and objects nested more than " + std::to_string(limit) + " levels deep";
  // A container counts as one level and plain values add none. In the sixth row the outer object
  // is level 1, a is 2, the object in it is 3 and b is 4, so a limit of 3 refuses the text at
  // /a/1/b. With one bracket too many in the first style, the refused one sits below as many /0
  // steps as the limit.
  const Case cases[] = {
      {Repeat("[", limit) + Repeat("]", limit), limit, ""},
      {Repeat("[", limit + 1) + Repeat("]", limit + 1), limit, "s.json: " + Repeat("/0", limit) + tooDeep},
      {Repeat(R"({"a":)", limit - 1) + "{}" + Repeat("}", limit - 1), limit, ""},
      {Repeat(R"({"a":)", limit) + "{}" + Repeat("}", limit), limit, "s.json: " + Repeat("/a", limit) + tooDeep},
      // A megabyte of brackets stops at the bound, long before the end of the text.
      {Repeat("[", 1 << 20), limit, "s.json: " + Repeat("/0", limit) + tooDeep},
      {R"({"a": [1, {"b": 2}]})", 3, ""},
      {R"({"a": [1, {"b": [2]}], "c": 3})", 3, "s.json: /a/1/b: arrays and objects nested more than 3 levels deep"},
      {R"([0, 1, [[]]])", 2, "s.json: /2/0: arrays and objects nested more than 2 levels deep"},
  };
  for (ReadMode mode : {ReadMode::Strict, ReadMode::Lenient}) {
    for (const Case& c : cases) {
      // The trace is cut to 60 characters because one of the texts is a megabyte long.
      SCOPED_TRACE(c.text.substr(0, 60));
      JsonReadContext ctx(mode, "s.json");
      ctx.maxDepth = c.maxDepth;
      std::optional<Json> parsed = ParseJson(c.text, ctx);
      if (c.error.empty()) {
        ASSERT_TRUE(parsed) << ctx.errors.front();
        // The library's own parse of the same text serves as the reference for accepted input.
        EXPECT_EQ(DumpJson(*parsed, false), DumpJson(Json::parse(c.text), false));
        continue;
      }
      EXPECT_FALSE(parsed);
      // Comparing the whole list also proves that parsing stopped at the first refusal and added
      // no follow-up errors.
      EXPECT_EQ(ctx.errors, std::vector<std::string>{c.error});
    }
  }
}

// Objects past a handful of members find repeated names through an index instead of a scan; the
// answers must be the same as for small objects.
TEST(JsonParseBounds, WideObjectsKeepTheirOrderAndStillCatchAMemberNamedTwice) {
  // The counts 15, 16 and 17 step one member at a time, so a mistake at a switch from scan to
  // index around there would show. The smallest count must be above 3, since the test repeats k3.
  for (int members : {5, 15, 16, 17, 40, 1000}) {
    SCOPED_TRACE(members);
    std::string text = "{";
    // The comma goes before every member except the first, which keeps the text valid without
    // trimming the end.
    for (int i = 0; i < members; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
    const std::string unique = text + "}";
    const std::string repeated = text + R"(,"k3":"again","k3":"last"})";

    JsonReadContext strict(ReadMode::Strict, "w.json");
    std::optional<Json> parsed = ParseJson(unique, strict);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), static_cast<std::size_t>(members));
    int expected = 0;
    // The order must be that of the text. Sorted keys would put k10 before k2 and fail from the
    // twelve-member mark on.
    for (auto it = parsed->begin(); it != parsed->end(); ++it, ++expected) {
      EXPECT_EQ(it.key(), "k" + std::to_string(expected));
      EXPECT_EQ(it.value(), expected);
    }
    EXPECT_EQ(parsed->at("k" + std::to_string(members - 1)), members - 1) << "lookups find every member";

    JsonReadContext twice(ReadMode::Strict, "w.json");
    EXPECT_FALSE(ParseJson(repeated, twice));
    // The two extra k3 members give two messages, so parsing continues after the first repeat and
    // counts each one.
    EXPECT_EQ(twice.errors, (std::vector<std::string>{R"(w.json: /k3: member "k3" appears more than once)",
                                                      R"(w.json: /k3: member "k3" appears more than once)"}));

    JsonReadContext lenient(ReadMode::Lenient, "w.json");
    parsed = ParseJson(repeated, lenient);
    ASSERT_TRUE(parsed);
    ASSERT_EQ(parsed->size(), static_cast<std::size_t>(members));
    // k3 is the fourth member, three steps from the beginning. Appending the replacement at the
    // end would put k4 here.
    auto third = std::next(parsed->begin(), 3);
    EXPECT_EQ(third.key(), "k3") << "the member keeps the place it was first given";
    EXPECT_EQ(third.value(), "last");
  }
}

// A file of many bad members yields a bounded list of messages, and the read still fails.
TEST(JsonParseBounds, ErrorsPastTheCapAreCountedNotKeptAndTheReadStillFails) {
  std::string members;
  for (int i = 0; i < 1000; ++i) members += (i ? ",\"bad" : "\"bad") + std::to_string(i) + "\": 1";
  JsonReadContext unknown(ReadMode::Strict, "m.json");
  EXPECT_FALSE(FromJson<Building>("{" + members + "}", unknown));
  ASSERT_EQ(unknown.errors.size(), unknown.maxErrors);
  // Kept and omitted messages add up to the thousand unknown members, so nothing goes uncounted.
  EXPECT_EQ(unknown.omitted, 1000u - unknown.maxErrors);
  EXPECT_TRUE(unknown.errors.front().starts_with(R"(m.json: /bad0: unknown member "bad0")"));

  // The first a is legitimate and the 150 copies are the errors. That number must stay above
  // maxErrors, because the subtraction below is unsigned and would wrap otherwise.
  const std::string twice = R"({"a": 1)" + Repeat(R"(, "a": 1)", 150) + "}";
  JsonReadContext repeated(ReadMode::Strict, "m.json");
  EXPECT_FALSE(ParseJson(twice, repeated));
  EXPECT_EQ(repeated.errors.size(), repeated.maxErrors);
  EXPECT_EQ(repeated.omitted, 150u - repeated.maxErrors);
  // A context that is already full still refuses a bad text.
  EXPECT_FALSE(ParseJson(R"({"b": 1, "b": 2})", repeated));
  // This text is cut off, while the one before it repeats a member, so both kinds of failure are
  // tried on the full list. Their messages can't be kept, which is why omitted grows by 2.
  EXPECT_FALSE(ParseJson(R"({"b": 1,)", repeated));
  EXPECT_EQ(repeated.omitted, 150u - repeated.maxErrors + 2);
}

TEST(JsonParseBounds, AParseStopsWhenItsCancelCheckSaysSo) {
  const std::string text = "[" + Repeat("1,", 20000) + "1]";
  int asked = 0;
  JsonReadContext ctx(ReadMode::Strict, "long.json");
  // The check says stop on its second call, so the parser must ask at least twice, and the count
  // below shows that it does not ask again after being told to stop.
  ctx.cancelled = [&] { return ++asked >= 2; };
  EXPECT_FALSE(ParseJson(text, ctx));
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(ctx.errors, std::vector<std::string>{"long.json: loading stopped: the game is quitting"});

  // Both contexts count in the same variable, so it has to start again from 0.
  asked = 0;
  JsonReadContext never(ReadMode::Lenient, "long.json");
  // This never becomes true, so it merely counts how often the parser asks while the text is read
  // to its end.
  never.cancelled = [&] { return ++asked < 0; };
  std::optional<Json> parsed = ParseJson(text, never);
  ASSERT_TRUE(parsed);
  // Twenty thousand repeats of "1," and the closing 1 make 20001 elements.
  EXPECT_EQ(parsed->size(), 20001u);
  EXPECT_GE(asked, 2) << "asked more than once over twenty thousand values";
}

}  // namespace
}  // namespace isle
