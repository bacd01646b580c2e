// Whole-file reads and writes in a data folder where anything may stand at a file's path.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <set>
#include <string>

#include "engine/file_io.hpp"

namespace {

namespace fs = std::filesystem;
using engine::FileReadResult;

// Tests share one folder per process. It is emptied before and after each of them, because several
// tests compare the folder's exact contents.
class FileIoTest : public ::testing::Test {
 protected:
  // The process id in the name keeps test programs running at the same time out of each other's
  // folder.
  fs::path dir = fs::temp_directory_path() / ("engine-file-io-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  // The unnamed stream closes at the end of the statement, so the bytes are in the file before the
  // next call looks at it. The parent folder must exist already: a stream that cannot open its
  // file drops the text without a word.
  static void Write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // Lists the top level only, and links under their own names, dangling ones too. Comparing this
  // set as a whole catches both a lost entry and a forgotten temporary.
  std::set<std::string> Names() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename().string());
    return names;
  }
};

// Runs `work` on a thread of its own and fails when it has not ended within seconds; a call caught
// opening a pipe is then set free by opening the pipe's other end.
template <class Result>
Result WithinSeconds(const fs::path& file, std::function<Result()> work) {
  // The packaged task carries the result, or an exception thrown by the work, over to the future.
  // Callers spell out Result, since it cannot be deduced from a lambda passed as a std::function.
  std::packaged_task<Result()> task(std::move(work));
  std::future<Result> done = task.get_future();
  std::thread worker(std::move(task));
  if (done.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "still waiting on " << file;
    // Opened for reading and writing, a pipe gains both ends at once on Linux, so work stuck
    // opening either end goes on. O_NONBLOCK keeps this open from waiting in its turn.
    const int release = ::open(file.c_str(), O_RDWR | O_NONBLOCK);
    // The descriptor stays open until the work has ended, so a writer just released still has a
    // reader and gets no SIGPIPE.
    done.wait();
    if (release >= 0) ::close(release);
  }
  // A thread still joinable when destroyed would terminate the whole test program, so the join
  // comes before get(), which may rethrow.
  worker.join();
  return done.get();
}

TEST_F(FileIoTest, OnlyRegularFilesAreReadOrAppendedToAndNothingWaits) {
  Write(dir / "file", "bytes");
  // Nobody opens the other end, so a plain blocking open of this pipe would wait for ever.
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  fs::create_symlink(dir / "pipe", dir / "link-to-pipe");
  fs::create_symlink(dir / "file", dir / "link-to-file");
  // What one name should give: the status of a read, then whether an append succeeds. The two part
  // ways for "missing", which cannot be read but may be created.
  struct Case {
    const char* name;
    FileReadResult::Status read;
    bool appends;
  };
  const Case cases[] = {
      {"file", FileReadResult::Status::Read, true},
      {"link-to-file", FileReadResult::Status::Read, true},
      {"pipe", FileReadResult::Status::NotAFile, false},
      {"link-to-pipe", FileReadResult::Status::NotAFile, false},
      {"folder", FileReadResult::Status::NotAFile, false},
      {"missing", FileReadResult::Status::Missing, true},
  };
  for (const Case& c : cases) {
    const fs::path file = dir / c.name;
    // The read goes before the append because the append creates "missing"; the other way round,
    // its status would be Read.
    const FileReadResult read =
        WithinSeconds<FileReadResult>(file, [file] { return engine::ReadWholeFile(file, 1024); });
    EXPECT_EQ(read.status, c.read) << c.name;
    // The message must hold the name as the caller gave it, so for "link-to-pipe" naming the pipe
    // alone is not enough.
    if (read.status != FileReadResult::Status::Read) {
      EXPECT_NE(read.error.find(c.name), std::string::npos) << read.error;
    }
    const engine::FileWriteResult appended =
        WithinSeconds<engine::FileWriteResult>(file, [file] { return engine::AppendToFile(file, "more"); });
    EXPECT_EQ(appended.ok, c.appends) << c.name << ": " << appended.error;
  }
  // Both rows that reach this file append to it: 5 bytes, then 4 directly and 4 through the link,
  // make 13.
  EXPECT_EQ(engine::ReadWholeFile(dir / "file", 1024).bytes.size(), std::string("bytesmoremore").size()) << "through the link too";
}

TEST_F(FileIoTest, WritesAreNotStoppedByLeftoversAndLeaveNoTemporary) {
  // What earlier runs may have left where a fixed temporary name would go.
  fs::create_directories(dir / "save.tmp" / "x");
  // The link dangles. A write that followed it would create "elsewhere", which is looked for
  // further down.
  fs::create_symlink(dir / "elsewhere", dir / "save.tmp-link");
  const std::set<std::string> before = Names();
  ASSERT_TRUE(engine::WriteFileAtomically(dir / "save", "one").ok);
  // The second write meets an existing target and must replace its content: "two", not "onetwo".
  ASSERT_TRUE(engine::WriteFileAtomically(dir / "save", "two").ok);
  EXPECT_EQ(engine::ReadWholeFile(dir / "save", 16).bytes, (std::vector<uint8_t>{'t', 'w', 'o'}));
  std::set<std::string> after = before;
  after.insert("save");
  EXPECT_EQ(Names(), after);
  EXPECT_FALSE(fs::exists(dir / "elsewhere"));

  // A failed write (a folder with entries cannot be replaced) leaves no temporary either.
  fs::create_directories(dir / "busy" / "x");
  const engine::FileWriteResult failed = engine::WriteFileAtomically(dir / "busy", "bytes");
  EXPECT_FALSE(failed.ok);
  EXPECT_NE(failed.error.find("busy"), std::string::npos) << failed.error;
  // The folder that refused the write is itself still there, so it joins the expected names.
  after.insert("busy");
  EXPECT_EQ(Names(), after);
}

// A file the user names (a screenshot): a new name or a regular file is written whole, through a
// link to its target (the link stays); anything else is refused at once, with nothing left behind.
TEST_F(FileIoTest, ANamedFileIsWrittenOnlyWhereAFileMayStand) {
  Write(dir / "old.png", "old");
  fs::create_symlink(dir / "old.png", dir / "link.png");
  ASSERT_EQ(::mkfifo((dir / "pipe.png").c_str(), 0600), 0);
  fs::create_directory(dir / "folder.png");
  const std::vector<uint8_t> picture{'p', 'n', 'g'};
  for (const char* name : {"new.png", "old.png", "link.png"})
    EXPECT_TRUE(engine::WriteNamedFile(dir / name, picture).ok) << name;
  // is_symlink looks at the link itself. Renaming a finished file onto the link's path would have
  // put a regular file in its place.
  EXPECT_TRUE(fs::is_symlink(dir / "link.png"));
  EXPECT_EQ(engine::ReadWholeFile(dir / "old.png", 16).bytes, picture);
  // The last name lies in a folder that does not exist. The write must fail rather than make the
  // folder, which would show up in the names below.
  for (const char* name : {"pipe.png", "folder.png", "no-folder/x.png"}) {
    const fs::path file = dir / name;
    // Capturing by reference is fine here, as WithinSeconds joins its thread before it returns.
    const engine::FileWriteResult r =
        WithinSeconds<engine::FileWriteResult>(file, [&] { return engine::WriteNamedFile(file, picture); });
    EXPECT_FALSE(r.ok) << name;
    EXPECT_NE(r.error.find(name), std::string::npos) << r.error;
  }
  EXPECT_EQ(Names(), (std::set<std::string>{"new.png", "old.png", "link.png", "pipe.png", "folder.png"}));
}

// A temporary is a regular file named as target, ".tmp-" and six letters or digits. Depth 0 is the
// given folder itself, so depth 1 takes in its direct subfolders.
TEST_F(FileIoTest, TheSweepRemovesStaleTemporariesOfEveryTargetDownToItsDepthAndNothingElse) {
  fs::create_directories(dir / "store");
  fs::create_directories(dir / "games" / "saves" / "r5.dat");
  fs::create_directories(dir / "away" / "far");
  Write(dir / "save.tmp-a1B2c3", "cut short");
  Write(dir / "other.tmp-zzzzzz", "cut short");
  Write(dir / "store" / "pending_orders.json.tmp-Q9w8E7", "cut short");
  Write(dir / "games" / "saves" / "r5.dat" / "copy.bin.tmp-abcdef", "cut short, two levels down");
  Write(dir / "away" / "far" / "deep.tmp-abcdef", "below the depth, and not swept through a link");
  // Each near miss breaks one condition: "toolong" has seven letters, ".tmp-abcdef" has no target
  // before it, and "folder" and "linked" have six letters but are a folder and a link.
  const std::set<std::string> kept = {"save", "save.tmp-toolong", ".tmp-abcdef", "save.tmp-folder", "save.tmp-linked",
                                      "store", "games", "away", "link"};
  Write(dir / "save", "the save");
  Write(dir / "save.tmp-toolong", "someone else's");
  Write(dir / ".tmp-abcdef", "no target");
  fs::create_directory(dir / "save.tmp-folder");
  fs::create_symlink(dir / "save", dir / "save.tmp-linked");
  // The link brings "far" up to level one. A sweep that followed it would delete deep.tmp-abcdef
  // and count 4.
  fs::create_directory_symlink(dir / "away" / "far", dir / "link");
  // The three are save.tmp-a1B2c3, other.tmp-zzzzzz and the one in "store".
  EXPECT_EQ(engine::SweepStaleTemporaries(dir, 1), 3) << "the copy two levels down is below the depth";
  EXPECT_EQ(Names(), kept);
  EXPECT_TRUE(fs::exists(dir / "games" / "saves" / "r5.dat" / "copy.bin.tmp-abcdef"));
  // Counted from "games", "saves" is level one and "r5.dat" level two, so the copy is now within
  // reach.
  EXPECT_EQ(engine::SweepStaleTemporaries(dir / "games", 2), 1);
  EXPECT_TRUE(fs::exists(dir / "away" / "far" / "deep.tmp-abcdef"));
  EXPECT_TRUE(fs::is_empty(dir / "store"));
}

}  // namespace
