// Opens arbitrary bytes as the preference store's file: the input is written as the store file
// in a folder of its own, opened, one key read and one written, saved and closed. A damaged
// file must be moved aside and replaced by a fresh store; a file that opens must keep what was
// saved into it. The folder is emptied before every input, so no input sees another's files.
//
// A crash, a leak, undefined behaviour, or a saved value missing when the file is opened again
// is a finding (the last ends the run with a message on standard error).
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/core/Log.h"
#include "platform/store/PreferenceStore.h"

namespace {

namespace fs = std::filesystem;

// A folder of this process's own under the temporary folder, removed at exit.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "isle-store-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
      std::perror("preference store fuzz: mkdtemp");
      std::abort();
    }
    folder_ = pattern;
  }
  ~Scratch() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
  }
  void Clear() const {
    std::error_code ec;
    for (const fs::directory_entry& e : fs::directory_iterator(folder_, ec)) fs::remove_all(e.path(), ec);
  }
  std::string StorePath() const { return (folder_ / "prefs.db").string(); }

 private:
  fs::path folder_;
};

const Scratch& Folder() {
  static const Scratch scratch;
  return scratch;
}

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "preference store fuzz: %s\n", what.c_str());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Scratch& scratch = Folder();
  scratch.Clear();
  const std::string path = scratch.StorePath();
  {
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) Fail("cannot write " + path);
  }

  isle::Log log;
  log.SetQuiet(true);
  const std::string value = "saved " + std::to_string(size);
  bool saved = false;
  {
    std::unique_ptr<isle::PreferenceStore> store = isle::PreferenceStore::OpenFile(path, log);
    (void)store->GetString("GameLevelSave");
    (void)store->GetInt("tutorial_completed");
    (void)store->GetFloat("music_volume");
    store->SetString("GameLevelSave", value);
    saved = static_cast<bool>(store->Save());
  }
  if (saved) {
    std::unique_ptr<isle::PreferenceStore> store = isle::PreferenceStore::OpenFile(path, log);
    if (!store->MovedAsidePath().empty()) Fail("a store saved into is found broken when opened again");
    if (store->GetString("GameLevelSave") != value) Fail("a saved value is missing when the store is opened again");
  }
  return 0;
}
