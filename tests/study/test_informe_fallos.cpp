// `study report` under faults: a file of the report that cannot be written (its temporary's
// name taken, a full disk) leaves the previous report entirely as it was and names the file and
// the reason; a report killed while it puts its files in place is made whole by the next one.
#include <gtest/gtest.h>

#include <sys/mount.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "fichero_seguro.h"
#include "test_support.h"

namespace {

namespace fs = std::filesystem;

// Every file of a report: those in the study's folder (not the runs, the exact fronts or the
// lock) and those in plots/, by their path in the folder.
std::map<std::string, std::string> ReportFiles(const fs::path& folder) {
  std::map<std::string, std::string> files;
  for (const char* sub : {"", "plots"})
    for (const fs::directory_entry& entry : fs::directory_iterator(folder / sub))
      if (entry.is_regular_file() && entry.path().filename() != "report.lock")
        files[(fs::path(sub) / entry.path().filename()).string()] = ReadBytes(entry.path());
  return files;
}

bool Has(const std::string& text, const std::string& piece) {
  return text.find(piece) != std::string::npos;
}

// One map, two searches, three seeds, reported once; each test works on a copy, in which one run
// is then taken away so that the next report differs from the one on disk.
class FaultedReport : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    made_ = new ScratchDir;
    fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/open15.mpc", *made_ / "open15.mpc");
    WriteBytes(*made_ / "f.toml",
               "maps = [\"open15.mpc\"]\nseeds = [1, 2, 3]\n"
               "[[search]]\nlabel = \"A\"\nalgorithm = \"gorv\"\niterations = 5\nants = 5\n"
               "[[search]]\nlabel = \"B\"\nalgorithm = \"moacs\"\niterations = 5\nants = 5\n");
    const Outcome run = RunProgram(GORV_CLI, made_->path(), "study run f.toml --jobs 4");
    ASSERT_EQ(0, run.status) << run.output;
    const Outcome report = RunProgram(GORV_CLI, made_->path(), "study report f.toml");
    ASSERT_EQ(0, report.status) << report.output;
  }
  static void TearDownTestSuite() {
    delete made_;
    made_ = nullptr;
  }

  void SetUp() override {
    fs::copy(made_->path(), dir_.path(), fs::copy_options::recursive);
    previous_ = ReportFiles(Folder());
    fs::remove(Folder() / "runs" / "open15" / "B" / "seed-2" / "run.json");
  }

  fs::path Folder() const { return dir_ / "f"; }
  Outcome Report(const std::string& environment = "") const {
    return RunProgram(
        "env", dir_.path(),
        environment + " " + Quoted(GORV_CLI) + " study report f.toml --allow-incomplete");
  }
  // The report the damaged study makes when nothing goes wrong, from a copy of it.
  std::map<std::string, std::string> CleanReport() const {
    ScratchDir copy;
    fs::copy(dir_.path(), copy.path(), fs::copy_options::recursive);
    const Outcome clean =
        RunProgram(GORV_CLI, copy.path(), "study report f.toml --allow-incomplete");
    EXPECT_EQ(0, clean.status) << clean.output;
    return ReportFiles(copy / "f");
  }
  void ExpectNoTemporaries() const {
    for (const auto& [name, bytes] : ReportFiles(Folder()))
      EXPECT_FALSE(Has(name, sufijo_pendiente)) << name;
  }

  static ScratchDir* made_;
  ScratchDir dir_;
  std::map<std::string, std::string> previous_;
};

ScratchDir* FaultedReport::made_ = nullptr;

TEST_F(FaultedReport, AFileThatCannotBeWrittenLeavesThePreviousReportWhole) {
  // index.html goes last: every other file has been written beside its place by then.
  const fs::path blocked = Folder() / ("index.html" + std::string(sufijo_pendiente));
  fs::create_directory(blocked);
  const Outcome failed = Report();
  EXPECT_EQ(2, failed.status) << failed.output;
  EXPECT_TRUE(Has(failed.output, "Cannot write the file '" + (Folder() / "index.html").string() +
                                     "': Is a directory. No file of the report was changed."))
      << failed.output;
  EXPECT_EQ(previous_, ReportFiles(Folder()));
  ExpectNoTemporaries();

  // The fault mended, the report is made.
  fs::remove(blocked);
  const Outcome made = Report();
  EXPECT_EQ(0, made.status) << made.output;
  EXPECT_EQ(CleanReport(), ReportFiles(Folder()));
}

TEST_F(FaultedReport, AFullDiskLeavesThePreviousReportWholeAndSaysSo) {
  // plots/ on a small disk of its own, full: its files cannot be written, the others can.
  fs::rename(Folder() / "plots", dir_ / "plots-before");
  fs::create_directory(Folder() / "plots");
  // Large enough for the previous report's pictures.
  if (::mount("tmpfs", (Folder() / "plots").c_str(), "tmpfs", 0, "size=2m") != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  struct Unmount {
    fs::path where;
    ~Unmount() { ::umount2(where.c_str(), MNT_DETACH); }
  } unmount{Folder() / "plots"};
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_ / "plots-before"))
    fs::copy_file(entry.path(), Folder() / "plots" / entry.path().filename());
  ASSERT_EQ(previous_, ReportFiles(Folder()));
  const int fd = ::open((Folder() / "plots" / "filler").c_str(), O_WRONLY | O_CREAT, 0600);
  const std::string block(4096, 'x');
  while (::write(fd, block.data(), block.size()) > 0) {
  }
  ::close(fd);

  const Outcome failed = Report();
  EXPECT_EQ(2, failed.status) << failed.output;
  EXPECT_TRUE(Has(failed.output, (Folder() / "plots").string())) << failed.output;
  EXPECT_TRUE(Has(failed.output, "No space left on device. No file of the report was changed."))
      << failed.output;
  fs::remove(Folder() / "plots" / "filler");
  EXPECT_EQ(previous_, ReportFiles(Folder()));
  ExpectNoTemporaries();
}

TEST_F(FaultedReport, AReportKilledWhilePuttingItsFilesInPlaceIsMadeWholeByTheNext) {
  const std::map<std::string, std::string> clean = CleanReport();
  ASSERT_NE(previous_, clean);
  const std::string preload = std::string("LD_PRELOAD=") + GORV_KILL_AT_RENAME_LIB +
                              " ASAN_OPTIONS=verify_asan_link_order=0 GORV_KILL_AT_RENAME=";
  // Killed after the first file, in the middle, and just before index.html, the last.
  for (const std::size_t at : {std::size_t(2), clean.size() / 2, clean.size()}) {
    SCOPED_TRACE(at);
    const Outcome killed = Report(preload + std::to_string(at));
    EXPECT_EQ(128 + 9, killed.status) << killed.output;
    // Mixed: some files are the new report's, others still the old one's.
    const std::map<std::string, std::string> left = ReportFiles(Folder());
    EXPECT_NE(clean, left);
    EXPECT_NE(previous_, left);

    const Outcome next = Report();
    EXPECT_EQ(0, next.status) << next.output;
    EXPECT_EQ(clean, ReportFiles(Folder()));
    ExpectNoTemporaries();
    // The old report again, for the next kill.
    for (const auto& [name, bytes] : previous_) WriteBytes(Folder() / name, bytes);
  }
}

}  // namespace
