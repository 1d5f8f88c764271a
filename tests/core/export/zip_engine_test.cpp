// The ZIP engine end to end: archives that every common reader opens with the right names,
// sizes, times and contents; the lines it prints; files it cannot read; the old archive kept on
// failure and cancel; update.
#include <gtest/gtest.h>

#include <atomic>

#include "core/common/process_state.h"
#include "core/common/ui_hooks.h"
#include "core/export/export_fixtures.h"
#include "core/export/faulty_files.h"
#include "core/export/zip_engine.h"
#include "core/export/zip_state.h"

namespace tarnwick {
namespace {

using test::ExpectedEntry;
using test::FullEntryName;
using test::TempDir;

// Each test gets a fresh temporary folder. `names` is the list handed to RunZip and `expected` is
// what the archive must hold; `add` grows both together, so a path put into `names` by hand and
// not into `expected` is one the test expects the engine to leave out.
class ZipEngineTest : public ::testing::Test {
 protected:
  // Resets process-wide state on both sides of every test, because these tests install pump and
  // status hooks and read the shared LastZipMessage.
  void SetUp() override { ResetProcessState(); }
  void TearDown() override { ResetProcessState(); }

  // Writes a file with a fixed time and remembers what the archive must hold for it.
  std::string add(const std::string& rel, const std::string& bytes,
                  std::int64_t mtime = 1700000001) {
    // The file is written first and its time set afterwards, so the write does not overwrite the
    // time that the readers' check compares against.
    const auto p = dir.write(rel, bytes);
    test::SetModifiedTime(p, mtime);
    expected.push_back({FullEntryName(p), bytes.size(), mtime, p});
    names.push_back(p.string());
    return p.string();
  }

  // Every archive goes into the test's own folder, so the folder-listing checks below see it
  // beside the input files.
  std::string archive(const std::string& name = "out.zip") const { return (dir / name).string(); }

  TempDir dir;
  std::vector<std::string> names;
  std::vector<ExpectedEntry> expected;
};

TEST_F(ZipEngineTest, ArchiveOpensInEveryReaderWithNamesSizesTimesAndContents) {
  add("docs/report.txt", test::TextBytes(10000));
  add("docs/empty.doc", "");
  add("docs/big text.txt", test::TextBytes(9 * 1024 * 1024 + 12345, 3));  // two blocks
  add("docs/exact.txt", test::TextBytes(8 * 1024 * 1024, 4));             // one whole block
  add("docs/noise.bin", test::RandomBytes(9 * 1024 * 1024 + 7));          // judged: stored
  add("docs/slides.pptx", test::TextBytes(5000, 5));                      // by name: stored
  add("Ünïcode/日本語 файл.doc", test::TextBytes(3000, 6), 1700000002);
  add("docs/old.txt", "before 1980", 100);

  ZipRunControl control;
  // Three threads first; the loop at the end repeats the run with 1 and 4 threads and compares the
  // bytes with this archive.
  control.threads = 3;
  ZipReport report;
  ASSERT_EQ(RunZip(archive(), names, ZipOptions{}, control, &report), kZipOk) << LastZipMessage;
  EXPECT_TRUE(report.archiveWritten);
  EXPECT_TRUE(report.skipped.empty());
  ASSERT_EQ(report.archived.size(), names.size());
  EXPECT_EQ(test::CheckWithAllReaders(archive(), expected), "");

  const std::string& m = LastZipMessage;
  const std::string root = FullEntryName(dir.path());
  EXPECT_NE(m.find("adding: " + root + "/docs/report.txt (deflated "), std::string::npos) << m;
  EXPECT_NE(m.find("adding: " + root + "/docs/empty.doc (stored 0%)\n"), std::string::npos);
  EXPECT_NE(m.find("adding: " + root + "/docs/noise.bin (stored 0%)\n"), std::string::npos);
  EXPECT_NE(m.find("adding: " + root + "/docs/slides.pptx (stored 0%)\n"), std::string::npos);
  // Print lines can begin with two spaces ("  adding:"); no double space anywhere shows that those
  // leading spaces were stripped from every line collected.
  EXPECT_EQ(m.find("  "), std::string::npos) << "leading spaces are removed";

  // The archive is the same whatever the number of threads: blocks are written in order.
  for (unsigned threads : {1u, 4u}) {
    // Reuses the same control with only the thread count changed, so any difference in bytes comes
    // from threading alone.
    control.threads = threads;
    const std::string other = archive("t" + std::to_string(threads) + ".zip");
    ASSERT_EQ(RunZip(other, names, ZipOptions{}, control), kZipOk);
    EXPECT_EQ(TempDir::read(other), TempDir::read(archive())) << threads << " threads";
  }
}

TEST_F(ZipEngineTest, RootDirectoryRecurseAndJunkDecideTheEntries) {
  add("top/a.txt", "alpha");
  add("top/sub/b.txt", test::TextBytes(2000));
  dir.mkdir("top/empty");
  const std::string root = dir.str();

  struct Case {
    const char* label;
    ZipOptions options;
    std::vector<std::string> names;
    std::vector<std::string> entries;
  };
  // RootDir is given without a final separator here and with one in `rootOnly`; the expected entry
  // names are the same relative form either way.
  ZipOptions recurse;
  recurse.Recurse = true;
  recurse.RootDir = root;
  ZipOptions rootOnly;
  rootOnly.RootDir = root + "/";
  ZipOptions junk;
  junk.JunkDirs = true;
  // Copies `recurse`, keeping its RootDir, and only drops the folder entries: the empty folder
  // then leaves no trace in the archive.
  ZipOptions noDirs = recurse;
  noDirs.NoDirEntries = true;
  // The first case mixes an absolute path (names[0]) with a name relative to the root; both become
  // "top/..." entries.
  const std::vector<Case> cases = {
      {"names below the root directory",
       rootOnly,
       {names[0], "top/sub/b.txt"},
       {"top/a.txt", "top/sub/b.txt"}},
      {"a folder with its contents",
       recurse,
       {"top"},
       {"top/", "top/a.txt", "top/empty/", "top/sub/", "top/sub/b.txt"}},
      {"no folder entries", noDirs, {"top"}, {"top/a.txt", "top/sub/b.txt"}},
      {"only file names", junk, names, {"a.txt", "b.txt"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    std::filesystem::remove(archive());
    ASSERT_EQ(RunZip(archive(), c.names, c.options), kZipOk) << LastZipMessage;
    // bsdtar's listing must match exactly, order included: folder entries come before the files
    // inside them.
    EXPECT_EQ(test::ListWithBsdtar(archive()), c.entries);
    std::vector<ExpectedEntry> want;
    for (const auto& e : c.entries) {
      const bool folder = e.back() == '/';
      // "alpha" is 5 bytes and b.txt was written as 2000 bytes; entries ending in '/' are folders
      // with size 0.
      const auto size = e.ends_with("a.txt") ? 5 : folder ? 0 : 2000;
      want.push_back({e, static_cast<std::uint64_t>(size), std::nullopt, std::nullopt});
    }
    EXPECT_EQ(test::CheckWithAllReaders(archive(), want), "");
  }
}

// Names that are not text (a Latin-1 name from an old disk, a control character) are stored in
// their escaped form, so every reader opens the archive and extracts every entry; an escaped name
// never takes the name of a file stored as it is, nor the manifest's.
TEST_F(ZipEngineTest, NamesThatAreNotTextAreStoredEscapedAndUnique) {
  struct Case {
    const char* file;
    const char* entry;
    bool escaped;
  };
  // Case order matters: the escaped form of the first name would be "caf%E9.doc", which the second
  // file takes as its plain name, so the first gets "~2". The manifest name clashes ignoring
  // letter case, so both manifest-named files are renamed.
  const Case cases[] = {
      {"caf\xE9.doc", "caf%E9~2.doc", true},  // "caf%E9.doc" belongs to the next file
      {"caf%E9.doc", "caf%E9.doc", false},
      {"tab\there.doc", "tab%09here.doc", true},
      {"100%.doc", "100%.doc", false},
      {"\xC3(\xFF\xFE.doc", "%C3(%FF%FE.doc", true},
      {"d\xF6"
       "cs/inner.doc",
       "d%F6cs/inner.doc", true},
      {"tarnwick-manifest.txt", "tarnwick-manifest~2.txt", false},
      {"Tarnwick-Manifest.TXT", "Tarnwick-Manifest~2.TXT", false},
  };
  ZipOptions o;
  o.RootDir = dir.str();
  std::vector<ExpectedEntry> want;
  for (const auto& c : cases) {
    // Each file's content is its own name, which is why the expected size is the name's length.
    const std::string p = add(c.file, c.file);
    want.push_back({c.entry, std::string(c.file).size(), std::nullopt, p});
  }
  ZipReport report;
  ASSERT_EQ(RunZip(archive(), names, o, {}, &report), kZipOk) << LastZipMessage;
  ASSERT_EQ(report.archived.size(), std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    // report.archived follows the order of `names`, so index i matches cases[i].
    EXPECT_EQ(report.archived[i].entryName, cases[i].entry);
    EXPECT_EQ(report.archived[i].escapedName, cases[i].escaped) << cases[i].entry;
  }
  EXPECT_EQ(test::CheckWithAllReaders(archive(), want), "");
}

TEST_F(ZipEngineTest, AnArchiveWhoseNameIsTheLongestAllowedIsWritten) {
  add("a.doc", "alpha");
  const std::string longest = archive(std::string(251, 'z') + ".zip");  // a 255-byte name
  ASSERT_EQ(RunZip(longest, names, ZipOptions{}), kZipOk) << LastZipMessage;
  EXPECT_EQ(test::RunCommand("unzip -tq " + test::Quote(longest)).exitCode, 0);
  // The folder should hold exactly a.doc and the archive.
  EXPECT_EQ(test::FolderNames(dir.path()).size(), 2u) << "no temporary file left";
}

TEST_F(ZipEngineTest, UnreadableFilesAreLeftOutAndTheRestIsArchived) {
  add("ok1.txt", test::TextBytes(4000));
  const std::string vanished = (dir / "vanished.doc").string();  // listed, then removed
  // A folder named like a document; it is expected to be skipped with NotAFile.
  const std::string folder = dir.mkdir("was-a-file.doc").string();
  const std::string failing = dir.write("failing.doc", test::TextBytes(3 * 1024 * 1024)).string();
  const std::string mail = dir.write("mail.pst", test::TextBytes(100)).string();
  const std::string growing = dir.write("growing.doc", test::TextBytes(100)).string();
  add("ok2.txt", test::RandomBytes(3000));
  // The five problem paths go after the first good file and before the last, so the run has to
  // carry on past failures in the middle of the list; `expected` still lists only ok1 and ok2.
  names.insert(names.begin() + 1, {vanished, folder, failing, mail, growing});

  test::FaultyFiles files;
  // 1536 * 1024 bytes is 1.5 MiB into a 3 MiB file.
  files.Add(failing, {.failReadsFrom = 1536 * 1024});  // fails in its second block
  files.Add(mail, {.openError = platform::FileError::InUse});
  files.Add(growing, {.growsWhileRead = true});
  ZipRunControl control;
  control.files = &files;
  ZipReport report;
  // Skipped files do not stop the archive from being written; they only change the result code.
  EXPECT_EQ(RunZip(archive(), names, ZipOptions{}, control, &report), kZipSomeSkipped);
  EXPECT_TRUE(report.archiveWritten);
  EXPECT_EQ(test::CheckWithAllReaders(archive(), expected), "");

  std::vector<std::pair<std::string, platform::FileError>> skipped;
  for (const auto& s : report.skipped)
    skipped.emplace_back(s.path, s.reason);
  using platform::FileError;
  // Skipped entries come back in list order, each with its own reason.
  EXPECT_EQ(skipped,
            (std::vector<std::pair<std::string, FileError>>{{vanished, FileError::NotFound},
                                                            {folder, FileError::NotAFile},
                                                            {failing, FileError::ReadFailed},
                                                            {mail, FileError::InUse},
                                                            {growing, FileError::Changed}}));
  const std::string& m = LastZipMessage;
  // A path that does not exist is reported as "name not matched", not as a read failure.
  EXPECT_NE(m.find("zip warning: name not matched: " + vanished + "\n"), std::string::npos) << m;
  EXPECT_NE(m.find("zip warning: could not open for reading: " + mail + "\n"), std::string::npos);
  EXPECT_NE(m.find("zip warning: left out, could not be read: " + failing + "\n"),
            std::string::npos);
  EXPECT_NE(m.find("zip warning: left out, changed while it was being read: " + growing + "\n"),
            std::string::npos);
}

TEST_F(ZipEngineTest, TheArchiveItselfIsLeftOutHoweverItsPathIsWritten) {
  // An archive of an earlier run is in the list, once as it is named and once by a path through
  // another folder; a file of the same name elsewhere is an ordinary file.
  dir.write("out.zip", "the archive of an earlier run");
  dir.mkdir("sub");
  add("sub/out.zip", test::RandomBytes(500));
  const std::string same = archive();
  // dir/sub/../out.zip names the same file as archive(), while sub/out.zip (added above) is a
  // different file with the same name.
  const std::string roundabout = (dir / "sub" / ".." / "out.zip").string();
  names.insert(names.begin(), {same, roundabout});

  ZipReport report;
  // The earlier run's out.zip is replaced by the new archive, yet both of its names in the list
  // are skipped.
  EXPECT_EQ(RunZip(archive(), names, ZipOptions{}, ZipRunControl{}, &report), kZipSomeSkipped);
  EXPECT_EQ(test::CheckWithAllReaders(archive(), expected), "");
  ASSERT_EQ(report.skipped.size(), 2u);
  for (const auto& s : report.skipped)
    EXPECT_EQ(s.detail, "it is the archive being written") << s.path;
}

TEST_F(ZipEngineTest, FailureAndCancelKeepTheOldArchiveAndLeaveNoTemporaryFile) {
  for (int i = 0; i < 4; ++i)
    add("f" + std::to_string(i) + ".txt", test::TextBytes(1 << 20, i));
  // Taken before any out.zip exists; each case later removes out.zip from its listing before
  // comparing, so leftover temporary files would show up as a difference.
  const auto before = test::FolderNames(dir.path());
  std::atomic<bool> cancel{false};

  struct Case {
    const char* label;
    std::vector<std::string> names;
    bool cancelAfterFirstFile;
    std::int32_t code;
  };
  const std::vector<Case> cases = {
      {"nothing listed", {}, false, kZipNothingToDo},
      {"nothing readable", {(dir / "gone.txt").string()}, false, kZipNothingToDo},
      {"cancelled", names, true, kZipCancelled},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    // The old archive is rewritten for each case, so every case checks that its own run left it
    // untouched.
    dir.write("out.zip", "the old archive");
    cancel = false;
    ZipRunControl control;
    control.cancel = &cancel;
    // The front end's handler runs inside Pump() and sets the flag, as a Cancel button does.
    SetPumpHook([&] {
      if (c.cancelAfterFirstFile && LastZipMessage.find("adding:") != std::string::npos) {
        cancel = true;
      }
    });
    ZipReport report;
    EXPECT_EQ(RunZip(archive(), c.names, ZipOptions{}, control, &report), c.code) << LastZipMessage;
    EXPECT_FALSE(report.archiveWritten);
    EXPECT_EQ(report.cancelled, c.cancelAfterFirstFile);
    EXPECT_EQ(TempDir::read(archive()), "the old archive");
    auto now = test::FolderNames(dir.path());
    now.erase("out.zip");
    EXPECT_EQ(now, before);
  }
  // After the loop, LastZipMessage holds only the cancelled case's output, since each run starts
  // from an empty message.
  EXPECT_NE(LastZipMessage.find("zip error: Interrupted (aborting)\n"), std::string::npos);

  // A complete run replaces it.
  SetPumpHook({});
  ASSERT_EQ(RunZip(archive(), names, ZipOptions{}), kZipOk);
  EXPECT_EQ(test::CheckWithAllReaders(archive(), expected), "");
}

TEST_F(ZipEngineTest, OutputThatCannotBeCreatedFailsWithoutWritingAnything) {
  add("a.txt", "a");
  const std::string missingFolder = (dir / "no-such-folder" / "out.zip").string();
  // The parent folder does not exist; the message names that folder rather than the archive.
  EXPECT_EQ(RunZip(missingFolder, names, ZipOptions{}), kZipCreateFailed);
  EXPECT_NE(LastZipMessage.find("zip error: The folder " + (dir / "no-such-folder").string() +
                                " does not exist."),
            std::string::npos)
      << LastZipMessage;
  dir.mkdir("a-folder.zip");
  // A folder already holds the archive's name; the run fails and the folder is left as it was.
  EXPECT_EQ(RunZip((dir / "a-folder.zip").string(), names, ZipOptions{}), kZipCreateFailed);
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a-folder.zip"));
}

TEST_F(ZipEngineTest, UnsupportedOptionsFailRatherThanBeIgnored) {
  add("a.txt", "a");
  ZipOptions encrypt;
  encrypt.Encrypt = true;
  EXPECT_EQ(RunZip(archive(), names, encrypt), kZipBadOptions);
  // Rejected before anything is created: no archive file appears.
  EXPECT_FALSE(std::filesystem::exists(archive()));
}

TEST_F(ZipEngineTest, UpdateKeepsOldEntriesReplacesNamedFilesAndAddsNewOnes) {
  ZipOptions update;
  update.RootDir = dir.str();
  update.Update = true;
  const auto a = dir.write("a.txt", test::TextBytes(5000, 1));
  const auto b = dir.write("b.txt", "old b");
  // The first run uses absolute paths; the second uses names relative to RootDir, and they must
  // map to the same entries.
  ASSERT_EQ(RunZip(archive(), {a.string(), b.string()}, update), kZipOk);
  const std::string firstArchive = TempDir::read(archive());

  dir.write("b.txt", test::TextBytes(7000, 2));
  const auto c = dir.write("c.bin", test::RandomBytes(100));
  ZipReport report;
  ASSERT_EQ(RunZip(archive(), {"b.txt", "c.bin"}, update, {}, &report), kZipOk) << LastZipMessage;
  EXPECT_NE(LastZipMessage.find("updating: b.txt (deflated"), std::string::npos) << LastZipMessage;
  EXPECT_NE(LastZipMessage.find("adding: c.bin (stored 0%)"), std::string::npos);
  // Only a.txt is carried over from the old archive; b.txt is replaced and c.bin is new.
  EXPECT_EQ(report.keptEntries, 1u);
  EXPECT_EQ(test::CheckWithAllReaders(archive(), {{"a.txt", 5000, std::nullopt, a},
                                                  {"b.txt", 7000, std::nullopt, b},
                                                  {"c.bin", 100, std::nullopt, c}}),
            "");

  // A replacement that cannot be read keeps the entry it was to replace.
  const std::string keep = (dir / "keep.txt").string();
  // The copy records b.txt's current bytes, and the kept entry must match those bytes.
  std::filesystem::copy_file(b, keep);
  test::FaultyFiles files;
  // Every read of b.txt fails from the first byte, so no replacement data reaches the archive.
  files.Add(b.string(), {.failReadsFrom = 0});
  ZipRunControl control;
  control.files = &files;
  EXPECT_EQ(RunZip(archive(), {"b.txt"}, update, control, &report), kZipSomeSkipped);
  // All three old entries survive: a.txt, c.bin, and b.txt, whose replacement failed.
  EXPECT_EQ(report.keptEntries, 3u);
  EXPECT_EQ(test::CheckWithAllReaders(archive(), {{"a.txt", 5000, std::nullopt, a},
                                                  {"b.txt", 7000, std::nullopt, keep},
                                                  {"c.bin", 100, std::nullopt, c}}),
            "");

  // Something that is not an archive is not updated.
  dir.write("not.zip", "plain text");
  // The file is plain text, not a ZIP archive, so the update stops with kZipBadArchive and the
  // file's bytes are unchanged.
  EXPECT_EQ(RunZip(archive("not.zip"), {"a.txt"}, update), kZipBadArchive);
  EXPECT_EQ(TempDir::read(dir / "not.zip"), "plain text");
}

TEST_F(ZipEngineTest, ZipPrintShowsProgressLinesAndCollectsEveryLine) {
  std::vector<std::string> shown;
  int pumps = 0;
  SetStatusHook([&](const std::string& text) { shown.push_back(text); });
  SetPumpHook([&] { ++pumps; });
  // The text after the NUL must be dropped, which shows the line is cut at the NUL even though the
  // length given covers it.
  const char withNul[] = "  adding: cut\0 here";
  const std::vector<std::string_view> lines = {
      "  adding: a.doc (deflated 42%)\n", "updating: b.doc (stored 0%)\n", "  Adding: c.doc\n",
      "  zip warning: name not matched: d.doc\n", "    \n"};
  for (auto line : lines)
    EXPECT_EQ(ZipPrint(line.data(), static_cast<std::uint32_t>(line.size())), 0);
  ZipPrint(withNul, sizeof withNul - 1);
  // The length given (6) wins over the longer string, leaving just "adding".
  ZipPrint("adding: longer than the length given", 6);

  // Only lines starting with lower-case "adding"/"updating" reach the status bar, with spaces and
  // newline stripped. "Adding:", the warning and the blank line are kept out of it.
  EXPECT_EQ(shown,
            (std::vector<std::string>{"adding: a.doc (deflated 42%)", "updating: b.doc (stored 0%)",
                                      "adding: cut", "adding"}));
  // The message collects every line with its leading spaces removed. The all-space line becomes a
  // bare newline, and the two unterminated pieces run together.
  EXPECT_EQ(LastZipMessage,
            "adding: a.doc (deflated 42%)\nupdating: b.doc (stored 0%)\nAdding: c.doc\n"
            "zip warning: name not matched: d.doc\n\nadding: cutadding");
  // One pump for each of the seven ZipPrint calls, whether or not the line was shown.
  EXPECT_EQ(pumps, 7);

  // A run starts from an empty message.
  RunZip(archive(), {}, ZipOptions{});
  // Nothing printed above is left: the run's message starts empty and holds only its own error
  // line.
  EXPECT_EQ(LastZipMessage, "zip error: Nothing to do! (" + archive() + ")\n");
}

}  // namespace
}  // namespace tarnwick
