// `gorv-cli study report`: every row of results.csv is what `gorv-cli quality` says of the run's
// files, the exact fronts are computed once and reused, missing or damaged runs are listed and
// left out, and the summary's medians, tests and marks come from the right samples.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <limits>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "alcance.h"
#include "informe_estudio.h"
#include "test_support.h"
#include "texto.h"

namespace {

namespace fs = std::filesystem;

// The searches of the study and the options `quality` needs to judge their runs alike. Two
// searches differ in health, so their map has two exact fronts.
const struct {
  // Used in three ways: as the label in rep.toml, as the run's folder name under runs/<map>/, and
  // as the label column of results.csv.
  const char* label;
  const char* keys;
  // Must state the same health as `keys`, or `quality` would judge the runs against a front of
  // another problem. Empty means the default health.
  const char* map_options;
} searches[] = {
    {"GORV", "algorithm = \"gorv\"\niterations = 10\nants = 5\n", ""},
    {"G4", "algorithm = \"gorv4\"\niterations = 6\nants = 4\n", ""},
    {"GREEDY-800", "algorithm = \"greedy\"\nhealth = 800\n", "--health 800"},
};
// The order matters: results.csv lists map by map, then search, then seed. SetUpTestSuite writes
// these names and the seeds out again by hand in rep.toml, so change both places together.
const char* const maps[] = {"open15", "hills30"};
const int seeds[] = {2, 5, 9};
constexpr std::size_t labels = std::size(searches);
// 2 maps x 3 searches x 3 seeds = 18 runs.
constexpr std::size_t total_runs = std::size(maps) * labels * std::size(seeds);

std::string Cli() {
  return GORV_CLI;
}

// The fields of a CSV line, empty ones kept (none of these files quotes a field).
std::vector<std::string> Fields(const std::string& line) {
  // Starting with one empty field makes a line with n commas give n + 1 fields: "a,,b" gives
  // three, and "" gives one empty field.
  std::vector<std::string> fields(1);
  for (const char c : line) {
    if (c == ',')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

// Split drops the empty piece after the last newline, so it adds no row. A file that is absent
// reads as no bytes and gives no rows, which is why some tests check for that before they touch
// rows[0].
std::vector<std::vector<std::string>> CsvRows(const fs::path& file) {
  std::vector<std::vector<std::string>> rows;
  for (const std::string& line : Split(ReadBytes(file), '\n')) rows.push_back(Fields(line));
  return rows;
}

class ReportedStudy : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir;
    for (const char* map : maps)
      fs::copy_file(std::string(GORV_EXAMPLES_DIR) + "/" + map + ".mpc",
                    *dir_ / (std::string(map) + ".mpc"));
    // Relative map names work because the maps were copied beside rep.toml and the program is run
    // inside that folder.
    std::string text = "maps = [\"open15.mpc\", \"hills30.mpc\"]\nseeds = [2, 5, 9]\n";
    for (const auto& s : searches)
      text += std::string("\n[[search]]\nlabel = \"") + s.label + "\"\n" + s.keys;
    WriteBytes(*dir_ / "rep.toml", text);
    const Outcome made = RunProgram(Cli(), dir_->path(), "study run rep.toml --jobs 4");
    ASSERT_EQ(made.status, 0) << made.output;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }

  // A copy of the made study, for a test that damages it.
  void SetUp() override {
    // copy_ is a folder that already exists, so the recursive copy puts the study's contents
    // straight into it, with rep.toml at its top.
    fs::copy(dir_->path(), copy_.path(), fs::copy_options::recursive);
  }

  Outcome Report(const std::string& arguments = "") const {
    return RunProgram(Cli(), copy_.path(), "study report rep.toml " + arguments);
  }
  fs::path Folder() const { return copy_ / "rep"; }
  // A report judging every run, and the rows of its results.csv.
  std::vector<std::vector<std::string>> JudgeAll() const {
    const Outcome report = Report();
    EXPECT_EQ(report.status, 0) << report.output;
    EXPECT_NE(report.output.find(std::to_string(total_runs) + " runs judged, 0 missing"),
              std::string::npos)
        << report.output;
    return CsvRows(Folder() / "results.csv");
  }
  fs::path RunFolder(const std::string& map, const std::string& label, int seed) const {
    return Folder() / "runs" / map / label / ("seed-" + std::to_string(seed));
  }

  static ScratchDir* dir_;
  ScratchDir copy_;
};

ScratchDir* ReportedStudy::dir_ = nullptr;

TEST_F(ReportedStudy, ResultsAreWhatQualitySaysOfEachRun) {
  const std::vector<std::vector<std::string>> rows = JudgeAll();
  ASSERT_EQ(rows.size(), total_runs + 1);
  EXPECT_EQ(rows[0], Fields("map,label,algorithm,seed,solutions,optimal,infeasible,hv_ratio,"
                            "epsilon,igd,igd_plus,seconds"));

  std::size_t row = 1;
  for (const char* map : maps)
    for (const auto& s : searches) {
      // One `quality` call per map and search, over the files of the searches sharing its front
      // in search and seed order: the study's "union" reference point is theirs.
      std::string files;
      std::size_t first = 0, count = 0;  // the line of its first run among them
      for (const auto& other : searches) {
        if (std::string(other.map_options) != s.map_options) continue;
        if (&other == &s) first = count;
        for (const int seed : seeds) {
          files +=
              " " +
              Quoted((RunFolder(map, other.label, seed) / (std::string(map) + ".sol")).string());
          ++count;
        }
      }
      const Outcome quality = RunProgram(
          Cli(), copy_.path(),
          std::string("quality ") + map + ".mpc " + s.map_options + files + " --ref union --csv");
      ASSERT_EQ(quality.status, 0) << quality.output;
      const std::vector<std::string> lines = Split(quality.output, '\n');
      ASSERT_GE(lines.size(), 2 + count);
      for (std::size_t k = 0; k < std::size(seeds); ++k, ++row) {
        SCOPED_TRACE(std::string(map) + " " + s.label + " seed " + std::to_string(seeds[k]));
        const std::vector<std::string>& r = rows[row];
        ASSERT_EQ(r.size(), 12u);
        EXPECT_EQ(r[0], map);
        EXPECT_EQ(r[1], s.label);
        EXPECT_EQ(r[3], std::to_string(seeds[k]));
        const std::vector<std::string> judged = Fields(lines[2 + first + k]);
        ASSERT_EQ(judged.size(), 8u);
        EXPECT_EQ(std::vector<std::string>(r.begin() + 4, r.begin() + 11),
                  std::vector<std::string>(judged.begin() + 1, judged.end()));
        // The seconds are run.json's.
        const nlohmann::json record =
            nlohmann::json::parse(ReadBytes(RunFolder(map, s.label, seeds[k]) / "run.json"));
        EXPECT_EQ(record["seconds"].get<double>(), std::stod(r[11])) << record["seconds"];
      }
    }

  // The exact fronts are the files `exact` writes, one per map and health.
  for (const char* map : maps)
    for (const auto& [name, options] :
         std::map<std::string, std::string>{{" [EXACT].sol", ""},
                                            {" GREEDY-800 [EXACT].sol", " --health 800"}}) {
      const fs::path made = Folder() / "exact" / (map + name);
      ASSERT_TRUE(fs::exists(made)) << made;
      const Outcome exact = RunProgram(
          Cli(), copy_.path(), std::string("exact ") + map + ".mpc --solutions mine.sol" + options);
      ASSERT_EQ(exact.status, 0) << exact.output;
      EXPECT_EQ(ReadBytes(made), ReadBytes(copy_ / "mine.sol")) << made;
    }
  // Each front has its time beside it, for the page.
  EXPECT_EQ(FilesIn(Folder() / "exact").size(), 8u);
  EXPECT_TRUE(fs::exists(Folder() / "exact" / "open15 GREEDY-800 [EXACT].milliseconds"));

  // A second report reuses the fronts and writes the same files; a damaged front is made again.
  const std::map<std::string, std::string> first = {
      {"results.csv", ReadBytes(Folder() / "results.csv")},
      {"summary.csv", ReadBytes(Folder() / "summary.csv")},
      {"summary.md", ReadBytes(Folder() / "summary.md")},
      {"summary.tex", ReadBytes(Folder() / "summary.tex")}};
  const fs::path front = Folder() / "exact" / "hills30 [EXACT].sol";
  const std::string front_bytes = ReadBytes(front);
  const auto front_time = fs::last_write_time(front);
  ASSERT_EQ(Report().status, 0);
  EXPECT_EQ(fs::last_write_time(front), front_time);
  WriteBytes(front, std::string(100, '\x7f'));
  const Outcome damaged = Report();
  ASSERT_EQ(damaged.status, 0) << damaged.output;
  EXPECT_NE(damaged.output.find("hills30 [EXACT].sol"), std::string::npos) << damaged.output;
  EXPECT_EQ(ReadBytes(front), front_bytes);
  for (const auto& [name, bytes] : first) EXPECT_EQ(ReadBytes(Folder() / name), bytes) << name;
}

#ifdef GORV_CLI_DRAWS
// gorv-cli hands the report to the program that draws beside it; a copy of gorv-cli alone
// still writes the report, without its pictures, and says so.
TEST_F(ReportedStudy, ACommandLineWithoutItsDrawerReportsWithoutPictures) {
  fs::create_directories(copy_ / "alone");
  fs::copy_file(Cli(), copy_ / "alone" / "gorv-cli");
  const Outcome alone = RunProgram(
      (copy_ / "alone" / "gorv-cli").string(), copy_.path(), "study report rep.toml");
  ASSERT_EQ(alone.status, 0) << alone.output;
  EXPECT_NE(alone.output.find("the report is written without its pictures"), std::string::npos)
      << alone.output;
  EXPECT_TRUE(fs::exists(Folder() / "plots" / "attainment-open15.csv"));
  EXPECT_FALSE(fs::exists(Folder() / "plots" / "attainment-open15.svg"));
  const Outcome drawn = Report();
  ASSERT_EQ(drawn.status, 0) << drawn.output;
  EXPECT_TRUE(fs::exists(Folder() / "plots" / "attainment-open15.svg"));
}

// The study's figure keys reach every picture: the PDF a full page wide and each picture titled
// in the SVG; nothing else of the report changes.
TEST_F(ReportedStudy, FigureKeysSetThePdfWidthAndTheTitles) {
  const Outcome plain = Report();
  ASSERT_EQ(plain.status, 0) << plain.output;
  const std::string summary = ReadBytes(Folder() / "summary.csv");
  const fs::path study = copy_ / "rep.toml";
  WriteBytes(study, "figure_width = \"page\"\nfigure_titles = true\n" + ReadBytes(study));
  const Outcome titled = Report();
  ASSERT_EQ(titled.status, 0) << titled.output;
  EXPECT_EQ(ReadBytes(Folder() / "summary.csv"), summary);
  for (const char* map : maps)
    for (const std::string kind : {"attainment-", "hv-", "convergence-"}) {
      const fs::path base = Folder() / "plots" / (kind + map);
      SCOPED_TRACE(base.string());
      EXPECT_NE(ReadBytes(base.string() + ".pdf").find("/MediaBox [0 0 504.000000 336.000000]"),
                std::string::npos);
      EXPECT_NE(ReadBytes(base.string() + ".svg").find("<title>" + std::string(map) + ": "),
                std::string::npos);
    }
}
#endif

TEST_F(ReportedStudy, ThePageAndTheNumbersBehindThePictures) {
  ASSERT_EQ(Report().status, 0);
  // Every label's best, median and worst surfaces of its three runs.
  for (const char* map : maps) {
    SCOPED_TRACE(map);
    const std::vector<std::vector<std::string>> rows =
        CsvRows(Folder() / "plots" / ("attainment-" + std::string(map) + ".csv"));
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows[0], Fields("label,level,ff,fs"));
    std::set<std::string> levels;
    for (std::size_t i = 1; i < rows.size(); ++i) levels.insert(rows[i][0] + " " + rows[i][1]);
    EXPECT_EQ(levels, (std::set<std::string>{"G4 1", "G4 2", "G4 3", "GORV 1", "GORV 2", "GORV 3",
                                             "GREEDY-800 1", "GREEDY-800 2", "GREEDY-800 3"}));
    // The study traces every 10 iterations: GORV's 10, GORV4's 6 and greedy's 500, each run
    // ending on its saved front under the same last iteration.
    const std::vector<std::vector<std::string>> convergence =
        CsvRows(Folder() / "plots" / ("convergence-" + std::string(map) + ".csv"));
    ASSERT_FALSE(convergence.empty());
    EXPECT_EQ(convergence[0], Fields("label,seed,iteration,hv_ratio,stage"));
    std::map<std::string, std::set<std::string>> iterations;
    for (std::size_t i = 1; i < convergence.size(); ++i) {
      iterations[convergence[i][0] + " " + convergence[i][1]].insert(convergence[i][2]);
      const double ratio = std::stod(convergence[i][3]);
      EXPECT_TRUE(ratio >= 0 && ratio <= 1) << convergence[i][3];
      EXPECT_TRUE(convergence[i][4] == "search" || convergence[i][4] == "final");
    }
    EXPECT_EQ(iterations.size(), labels * std::size(seeds));
    EXPECT_EQ(iterations["GORV 2"], (std::set<std::string>{"10"}));
    EXPECT_EQ(iterations["G4 5"], (std::set<std::string>{"6"}));
    EXPECT_EQ(iterations["GREEDY-800 9"].size(), 50u);
  }
  const std::string page = ReadBytes(Folder() / "index.html");
#ifdef GORV_CLI_DRAWS
  // Each map's three pictures, as SVG, PNG and PDF, shown on the page.
  for (const char* map : maps)
    for (const std::string kind : {"attainment-", "hv-", "convergence-"}) {
      const fs::path base = Folder() / "plots" / (kind + map);
      SCOPED_TRACE(base.string());
      const std::string png = ReadBytes(base.string() + ".png");
      ASSERT_GT(png.size(), 24u);
      EXPECT_EQ(png.substr(1, 3), "PNG");
      const auto big_endian = [&](std::size_t at) {
        return (unsigned(std::uint8_t(png[at])) << 24) | (unsigned(std::uint8_t(png[at + 1])) << 16) |
               (unsigned(std::uint8_t(png[at + 2])) << 8) | unsigned(std::uint8_t(png[at + 3]));
      };
      // Twice the page's 900 x 600, for sharp screens.
      EXPECT_EQ(big_endian(16), 1800u);
      EXPECT_EQ(big_endian(20), 1200u);
      // The PDF, one column wide by default, and the titles left to the page.
      const std::string pdf = ReadBytes(base.string() + ".pdf");
      EXPECT_EQ(pdf.rfind("%PDF-", 0), 0u);
      EXPECT_NE(pdf.find("/MediaBox [0 0 252.000000 168.000000]"), std::string::npos);
      const std::string svg = ReadBytes(base.string() + ".svg");
      for (const auto& s : searches) EXPECT_NE(svg.find(s.label), std::string::npos) << s.label;
      EXPECT_EQ(svg.find(std::string(map) + ": "), std::string::npos);
      if (kind == "attainment-") {
        for (const char* axis : {">Resources Cost<", ">Health Cost<"})
          EXPECT_NE(svg.find(axis), std::string::npos) << axis;
      }
      EXPECT_NE(page.find("<a href=\"plots/" + kind + map + ".svg\"><img src=\"plots/" + kind +
                          map + ".png\""),
                std::string::npos);
      for (const std::string link : {".svg\">SVG</a>", ".pdf\">PDF</a>"})
        EXPECT_NE(page.find("<a href=\"plots/" + kind + map + link), std::string::npos) << link;
    }
  // Each label's differences with the baseline: both named, two panels' titles, on the page.
  for (const char* map : maps)
    for (const auto& s : searches) {
      const std::string name = "eafdiff-" + std::string(map) + "-" + s.label;
      if (!fs::exists(Folder() / "plots" / (name + ".csv"))) continue;
      SCOPED_TRACE(name);
      const std::string svg = ReadBytes(Folder() / "plots" / (name + ".svg"));
      EXPECT_NE(svg.find(">" + std::string(s.label) + " attains more often<"), std::string::npos);
      EXPECT_EQ(ReadBytes(Folder() / "plots" / (name + ".pdf")).rfind("%PDF-", 0), 0u);
      EXPECT_EQ(ReadBytes(Folder() / "plots" / (name + ".png")).substr(1, 3), "PNG");
      EXPECT_NE(page.find("<a href=\"plots/" + name + ".svg\"><img src=\"plots/" + name + ".png\""),
                std::string::npos);
    }
  // Over the two maps, a critical-difference diagram per indicator of friedman.csv, with every
  // label and the row's difference, shown on the page.
  const std::vector<std::vector<std::string>> friedman = CsvRows(Folder() / "friedman.csv");
  ASSERT_EQ(friedman.size(), 7u);
  for (std::size_t i = 1; i < friedman.size(); ++i) {
    const fs::path base = Folder() / "plots" / ("cd-" + friedman[i][0]);
    SCOPED_TRACE(base.string());
    const std::string svg = ReadBytes(base.string() + ".svg");
    for (const auto& s : searches) EXPECT_NE(svg.find(">" + std::string(s.label) + "<"), std::string::npos);
    char cd[32];
    std::snprintf(cd, sizeof cd, ">CD = %.2f<", std::stod(friedman[i][6]));
    EXPECT_NE(svg.find(cd), std::string::npos) << cd;
    EXPECT_EQ(ReadBytes(base.string() + ".pdf").rfind("%PDF-", 0), 0u);
    EXPECT_NE(page.find("<a href=\"plots/cd-" + friedman[i][0] + ".svg\">"), std::string::npos);
  }
  // Each map's pictures in one grid, two a row, one a row on a narrow screen.
  EXPECT_NE(page.find(".figures{display:grid;grid-template-columns:repeat(2,minmax(0,1fr));"),
            std::string::npos);
  EXPECT_NE(page.find("@media (max-width:800px){.figures{grid-template-columns:1fr}}"),
            std::string::npos);
  EXPECT_NE(page.find("figure img{display:block;width:100%;"), std::string::npos);
  for (std::size_t at = page.find("<div class=\"figures\">"), grids = 0;;
       at = page.find("<div class=\"figures\">", at + 1), ++grids) {
    if (at == std::string::npos) {
      EXPECT_EQ(grids, std::size(maps));
      break;
    }
    const std::string grid = page.substr(at, page.find("</div>", at) - at);
    // The opening and five figures: three of every label, a difference of each but the baseline.
    EXPECT_EQ(Split(grid, '\n').size(), 1 + 3 + labels - 1) << grid;
  }
#else
  EXPECT_EQ(page.find("<img"), std::string::npos);
#endif
  EXPECT_EQ(page.rfind("<!DOCTYPE html>", 0), 0u);
  EXPECT_EQ(page.find("<script"), std::string::npos);
  // One file that works offline: every link and picture a file of the study's folder.
  EXPECT_EQ(page.find("://"), std::string::npos);
  for (const std::string attribute : {" href=\"", " src=\""})
    for (std::size_t at = page.find(attribute); at != std::string::npos;
         at = page.find(attribute, at + 1)) {
      const std::size_t from = at + attribute.size();
      const std::string target = page.substr(from, page.find('"', from) - from);
      EXPECT_TRUE(fs::is_regular_file(Folder() / target)) << target;
    }
  // The head, before the first table: a reference point per map and front ("union" gives each
  // front its own), and the versions that made the runs and the page, said once.
  const std::size_t head = page.find("<div class=\"head\">");
  const std::size_t first_table = page.find("<table");
  ASSERT_LT(head, first_table);
  std::size_t after = head;
  for (const std::string& item : std::vector<std::string>{
           "<p>Hypervolume reference points:</p>", "<li>open15 (GORV, G4): ff ",
        "<li>open15 (GREEDY-800): ff ", "<li>hills30 (GORV, G4): ff ",
        "<li>hills30 (GREEDY-800): ff ",
        std::string("<p>The runs were made by version ") + GORV_VERSION_TEXT + " (commit ",
        std::string(" This page was made by version ") + GORV_VERSION_TEXT + " (commit "}) {
    after = page.find(item, after);
    EXPECT_LT(after, first_table) << item;
  }
  EXPECT_EQ(page.find("The runs were made by", page.find("The runs were made by") + 1),
            std::string::npos);
  for (const char* title : {"<h2>open15 (baseline ", "<h2>hills30 (baseline ",
                            "<h2>Friedman test over the maps</h2>"})
    EXPECT_NE(page.find(title), std::string::npos) << title;
  EXPECT_NE(page.find("<code>hills30 GREEDY-800 [EXACT].sol</code>: "), std::string::npos);
  // The fronts' times survive their reuse.
  const std::vector<std::string> lines = Split(page, '\n');
  const auto computed = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find("points, computed in") != std::string::npos;
  });
  EXPECT_EQ(computed, 4) << page;
  // Each front states the point its runs are measured from: "union" unless the study says.
  const auto stated = std::count_if(lines.begin(), lines.end(), [](const std::string& line) {
    return line.find(". Hypervolume reference point: ff ") != std::string::npos &&
           line.find(
               "(&quot;union&quot;: 1.1 x the worst costs of the exact front and of every "
               "run&#39;s possible solutions).</p>") != std::string::npos;
  });
  EXPECT_EQ(stated, 4) << page;
  ASSERT_EQ(Report().status, 0);
  EXPECT_EQ(ReadBytes(Folder() / "index.html"), page);
}

// The study's own form for every map, a map's own over it; the done runs stay done. Each run's
// hv_ratio is then `quality`'s with that --ref, and the page says which.
TEST_F(ReportedStudy, TheStudyChoosesEachMapsReferencePoint) {
  const std::string text = ReadBytes(copy_ / "rep.toml");
  WriteBytes(copy_ / "rep.toml", "reference_point = \"exact\"\n" + text +
                                     "\n[reference_points]\nhills30 = [300, 900.5]\n");
  const std::vector<std::vector<std::string>> rows = JudgeAll();
  ASSERT_EQ(rows.size(), total_runs + 1);
  for (std::size_t i = 1; i < rows.size(); ++i) {
    const std::vector<std::string>& r = rows[i];
    SCOPED_TRACE(r[0] + " " + r[1] + " seed " + r[3]);
    const auto s = std::find_if(std::begin(searches), std::end(searches),
                                [&](const auto& s) { return r[1] == s.label; });
    const std::string ref = r[0] == "hills30" ? " --ref 300,900.5" : " --ref exact";
    const Outcome quality =
        RunProgram(Cli(), copy_.path(),
                   "quality " + r[0] + ".mpc " + s->map_options + " " +
                       Quoted((RunFolder(r[0], r[1], std::stoi(r[3])) / (r[0] + ".sol")).string()) +
                       ref + " --value hv_ratio");
    ASSERT_EQ(quality.status, 0) << quality.output;
    EXPECT_EQ(Split(quality.output, '\n'), std::vector<std::string>{r[7]});
  }
  const std::string page = ReadBytes(Folder() / "index.html");
  EXPECT_NE(page.find("Hypervolume reference point: ff 300, fs 900.5 (given by the study)."),
            std::string::npos)
      << page;
  const std::vector<std::string> lines = Split(page, '\n');
  EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                          [](const std::string& line) {
                            return line.find(
                                       "(&quot;exact&quot;: 1.1 x the exact front&#39;s "
                                       "worst costs).") != std::string::npos;
                          }),
            2)
      << page;
  // The head names a map once when its fronts share the point (the other test has fronts that
  // do not).
  const std::string head = page.substr(0, page.find("<table"));
  EXPECT_NE(head.find("<li>hills30: ff 300, fs 900.5 (given by the study)</li>"),
            std::string::npos)
      << head;
  EXPECT_NE(head.find("<li>open15: ff "), std::string::npos) << head;
  std::size_t items = 0;
  for (std::size_t at = head.find("<li>"); at != std::string::npos; at = head.find("<li>", at + 1))
    ++items;
  EXPECT_EQ(items, std::size(maps)) << head;

  // One point for the whole study: the head says it once.
  WriteBytes(copy_ / "rep.toml", "reference_point = [300, 900.5]\n" + text);
  ASSERT_EQ(Report().status, 0);
  const std::string one = ReadBytes(Folder() / "index.html");
  EXPECT_LT(one.find("<p>Hypervolume reference point: ff 300, fs 900.5 (given by the study).</p>"),
            one.find("<table"))
      << one;
  EXPECT_EQ(one.find("Hypervolume reference points:"), std::string::npos);
}

TEST_F(ReportedStudy, MissingAndDamagedRunsAreListedAndLeftOut) {
  fs::remove(RunFolder("open15", "G4", 5) / "run.json");
  // Files that are not as the run wrote them make it a failed run, never an empty front.
  WriteBytes(RunFolder("hills30", "GORV", 9) / "hills30.sol", std::string(100, '\x7f'));
  fs::remove(RunFolder("hills30", "GORV", 2) / "hills30.sol");
  const Outcome report = Report();
  EXPECT_EQ(report.status, 1) << report.output;
  for (const char* line : {"failed: open15 G4 seed 5 [job 4]", "failed: hills30 GORV seed 9 [job 11]",
                           "failed: hills30 GORV seed 2 [job 9]",
                           "3 of 18 runs are missing or stale"})
    EXPECT_NE(report.output.find(line), std::string::npos) << line << "\n" << report.output;
  EXPECT_NE(report.output.find(std::to_string(total_runs - 3) + " runs judged, 3 missing"),
            std::string::npos)
      << report.output;

  const std::vector<std::vector<std::string>> rows = CsvRows(Folder() / "results.csv");
  ASSERT_EQ(rows.size(), total_runs - 2);
  for (const std::vector<std::string>& r : rows) {
    EXPECT_FALSE(r[0] == "open15" && r[1] == "G4" && r[3] == "5");
    EXPECT_FALSE(r[0] == "hills30" && r[1] == "GORV" && (r[3] == "9" || r[3] == "2"));
  }
  // Every page says so at its head and lists the runs left out.
  const std::string warning = "3 of 18 runs are missing or stale";
  const struct {
    const char* page;
    const char* first_table;
  } pages[] = {{"index.html", "<table"}, {"summary.md", "\n## "}, {"summary.tex", "\\begin{table}"}};
  for (const auto& p : pages) {
    const std::string text = ReadBytes(Folder() / p.page);
    EXPECT_LT(text.find(warning), text.find(p.first_table)) << p.page;
  }
  // On the page, the first thing under the title.
  const std::string page = ReadBytes(Folder() / "index.html");
  EXPECT_EQ(page.find("<p class=\"warning\">" + warning), page.find("</h1>\n") + 6) << page;
  EXPECT_NE(ReadBytes(Folder() / "index.html").find("GORV seed 9 (job 11): failed"),
            std::string::npos);
  EXPECT_EQ(Report("--allow-incomplete").status, 0);

  // The study makes them again, and then the report is whole.
  const Outcome again = RunProgram(Cli(), copy_.path(), "study run rep.toml");
  EXPECT_NE(again.output.find("3 runs made, 15 skipped as done"), std::string::npos)
      << again.output;
  const Outcome whole = Report();
  EXPECT_EQ(whole.status, 0) << whole.output;
  EXPECT_EQ(ReadBytes(Folder() / "index.html").find("missing or stale"), std::string::npos);
  // The pages name the program that made the runs.
  for (const auto& p : pages)
    EXPECT_NE(ReadBytes(Folder() / p.page)
                  .find(std::string("The runs were made by version ") + GORV_VERSION_TEXT +
                        " (commit "),
              std::string::npos)
        << p.page;
}

TEST_F(ReportedStudy, TheSummaryTakesItsSamplesFromTheResults) {
  // The differences of each label but the chosen baseline, the earlier baseline's gone; a file
  // of the user's own in plots/ stays.
  ASSERT_EQ(Report().status, 0);
  int of_g4 = 0;
  for (const char* map : maps)
    of_g4 += fs::exists(Folder() / "plots" / ("eafdiff-" + std::string(map) + "-G4.csv"));
  ASSERT_GT(of_g4, 0) << "G4 is not the best on any map: the test shows nothing";
  WriteBytes(Folder() / "plots" / "notes.txt", "mine");
  ASSERT_EQ(Report("--baseline G4 --alpha 0.2").status, 0);
  for (const char* map : maps)
    for (const auto& s : searches)
      EXPECT_EQ(fs::exists(Folder() / "plots" /
                           ("eafdiff-" + std::string(map) + "-" + s.label + ".csv")),
                std::string(s.label) != "G4")
          << map << " " << s.label;
  EXPECT_EQ(ReadBytes(Folder() / "plots" / "notes.txt"), "mine");
  const std::vector<std::vector<std::string>> results = CsvRows(Folder() / "results.csv");
  const std::vector<std::vector<std::string>> summary = CsvRows(Folder() / "summary.csv");
  ASSERT_EQ(summary.size(), 1 + std::size(maps) * labels * 6);
  EXPECT_EQ(summary[0], Fields("map,label,indicator,runs,median,iqr,baseline,p_value,p_holm,a12,"
                                  "magnitude,mark"));
  const std::vector<std::string> indicators = {"hv_ratio", "optimal", "epsilon",
                                               "igd",      "igd_plus", "seconds"};
  const std::map<std::string, int> column = {{"hv_ratio", 7}, {"optimal", 5}, {"epsilon", 8},
                                             {"igd", 9},      {"igd_plus", 10}, {"seconds", 11}};
  const auto sample_of = [&](const std::vector<std::string>& s, const std::string& label) {
    std::vector<double> sample;
    for (const std::vector<std::string>& r : results)
      if (r[0] == s[0] && r[1] == label) sample.push_back(std::stod(r[column.at(s[2])]));
    return sample;
  };
  // Per map and indicator, the labels' tests that were made: (p, p_holm).
  std::map<std::string, std::vector<std::pair<double, double>>> families;
  for (std::size_t i = 1; i < summary.size(); ++i) {
    const std::vector<std::string>& s = summary[i];
    ASSERT_EQ(s.size(), 12u);
    SCOPED_TRACE(s[0] + " " + s[1] + " " + s[2]);
    EXPECT_EQ(s[2], indicators[(i - 1) % 6]);
    EXPECT_EQ(s[6], "G4");
    EXPECT_EQ(s[3], "3");
    // The median of three runs is the middle one of their values.
    std::vector<double> sample = sample_of(s, s[1]);
    ASSERT_EQ(sample.size(), 3u);
    std::sort(sample.begin(), sample.end());
    EXPECT_EQ(std::stod(s[4]), sample[1]);
    EXPECT_EQ(std::stod(s[5]), (sample[1] + sample[2]) / 2 - (sample[0] + sample[1]) / 2);
    if (s[1] == "G4") {
      EXPECT_EQ(s[7] + s[8] + s[9] + s[10] + s[11], "");
    } else {
      const double p = std::stod(s[7]), holm = std::stod(s[8]);
      if (std::isnan(p)) {
        // Every value of both samples the same: no test (R's NaN), none in Holm's family.
        std::vector<double> both = sample_of(s, "G4");
        both.insert(both.end(), sample.begin(), sample.end());
        EXPECT_EQ(std::count(both.begin(), both.end(), both[0]), 6);
        EXPECT_EQ(s[7] + " " + s[8] + " " + s[9] + " " + s[10] + " " + s[11],
                  "nan nan 0.5 negligible =");
        continue;
      }
      families[s[0] + " " + s[2]].push_back({p, holm});
      EXPECT_GE(holm, p);
      EXPECT_LE(holm, std::min(1.0, 2 * p));
      EXPECT_TRUE(s[11] == "+" || s[11] == "-" || s[11] == "=");
      if (holm >= 0.2) {
        EXPECT_EQ(s[11], "=");
      }
      const double a12 = std::stod(s[9]);
      EXPECT_EQ(s[10], MagnitudA12(a12));
      // A significant mark goes the way the effect size does.
      if (s[11] == "+") {
        EXPECT_GT(a12, 0.5);
      }
      if (s[11] == "-") {
        EXPECT_LT(a12, 0.5);
      }
    }
  }
  // A test alone in its family is not corrected.
  for (const auto& [family, tests] : families) {
    if (tests.size() == 1) {
      EXPECT_EQ(tests[0].second, tests[0].first) << family;
    }
  }
  const std::string markdown = ReadBytes(Folder() / "summary.md");
  EXPECT_NE(markdown.find("## open15 (baseline G4)"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("## Friedman test over the maps"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("alpha 0.2."), std::string::npos) << markdown;
  const std::string latex = ReadBytes(Folder() / "summary.tex");
  EXPECT_NE(latex.find("\\caption{hills30 (baseline G4). "), std::string::npos)
      << latex;
  EXPECT_NE(latex.find("igd\\_plus"), std::string::npos);
}

TEST_F(ReportedStudy, FrontsAreTheJudgedPointsAndFriedmanIsRs) {
  const Outcome report = Report();
  ASSERT_EQ(report.status, 0) << report.output;
  EXPECT_NE(report.output.find("summary.tex, fronts.csv, friedman.csv, "), std::string::npos)
      << report.output;
  // fronts.csv: every possible solution of each run, as many as results.csv counts.
  const std::vector<std::vector<std::string>> fronts = CsvRows(Folder() / "fronts.csv");
  ASSERT_FALSE(fronts.empty());
  EXPECT_EQ(fronts[0], Fields("map,label,seed,ff,fs"));
  std::map<std::string, std::vector<t_punto_coste>> points;  // by "map label seed"
  for (std::size_t i = 1; i < fronts.size(); ++i) {
    ASSERT_EQ(fronts[i].size(), 5u);
    points[fronts[i][0] + " " + fronts[i][1] + " " + fronts[i][2]].push_back(
        {std::stod(fronts[i][3]), std::stod(fronts[i][4])});
  }
  std::size_t counted = 0;
  for (const std::vector<std::string>& r : CsvRows(Folder() / "results.csv")) {
    if (r[0] == "map") continue;
    const std::size_t possible = std::stoul(r[4]) - std::stoul(r[6]);
    EXPECT_EQ(points[r[0] + " " + r[1] + " " + r[3]].size(), possible) << r[0] << r[1] << r[3];
    counted += possible;
  }
  EXPECT_EQ(counted, fronts.size() - 1);
  EXPECT_GT(counted, total_runs);
  // They are the points the attainment surfaces were drawn from, each number read back exactly.
  for (const char* map : maps) {
    std::string surfaces = "label,level,ff,fs\n";
    for (const auto& s : searches) {
      std::vector<std::vector<t_punto_coste>> runs;
      for (const int seed : seeds)
        runs.push_back(points[std::string(map) + " " + s.label + " " + std::to_string(seed)]);
      for (const int level : NivelesAlcance(int(runs.size())))
        for (const t_punto_coste& p : SuperficieAlcance(runs, level))
          surfaces += std::string(s.label) + "," + std::to_string(level) + "," + TextoExacto(p.ff) +
                      "," + TextoExacto(p.fs) + "\n";
    }
    EXPECT_EQ(ReadBytes(Folder() / "plots" / ("attainment-" + std::string(map) + ".csv")), surfaces)
        << map;
  }
  // And those of the differences of each label's attainment and the baseline's, a file a label
  // but the baseline.
  std::map<std::string, std::string> baseline;  // by map
  for (const std::vector<std::string>& r : CsvRows(Folder() / "summary.csv"))
    if (r[0] != "map") baseline[r[0]] = r[6];
  std::size_t rectangles = 0;
  for (const char* map : maps) {
    const auto runs_of = [&](const std::string& label) {
      std::vector<std::vector<t_punto_coste>> runs;
      for (const int seed : seeds)
        runs.push_back(points[std::string(map) + " " + label + " " + std::to_string(seed)]);
      return runs;
    };
    const std::string& base = baseline[map];
    ASSERT_FALSE(base.empty()) << map;
    for (const auto& s : searches) {
      const fs::path file = Folder() / "plots" / ("eafdiff-" + std::string(map) + "-" + s.label + ".csv");
      EXPECT_EQ(fs::exists(file), s.label != base) << file;
      if (s.label == base) continue;
      std::string expected =
          "ff_min,fs_min,ff_max,fs_max,label_attaining,label_runs,baseline_attaining,"
          "baseline_runs,difference\n";
      const std::string n = std::to_string(std::size(seeds));
      for (const t_rectangulo_alcance& r : DiferenciasAlcance(runs_of(s.label), runs_of(base))) {
        expected += TextoExacto(r.ff_min) + "," + TextoExacto(r.fs_min) + "," +
                    TextoExacto(r.ff_max) + "," + TextoExacto(r.fs_max) + "," +
                    std::to_string(r.a) + "," + n + "," + std::to_string(r.b) + "," + n + "," +
                    TextoExacto(double(r.a) / std::size(seeds) - double(r.b) / std::size(seeds)) +
                    "\n";
        ++rectangles;
      }
      EXPECT_EQ(ReadBytes(file), expected) << file;
    }
  }
  EXPECT_GT(rectangles, 10u);

  // friedman.csv: a row per indicator, R's friedman.test of the summary's medians (maps x
  // labels), and the average ranks with 1 for the best.
  const std::vector<std::vector<std::string>> friedman = CsvRows(Folder() / "friedman.csv");
  ASSERT_EQ(friedman.size(), 7u);
  EXPECT_EQ(friedman[0], Fields("indicator,maps,labels,chi_squared,df,p_value,critical_difference,"
                                "rank_GORV,rank_G4,rank_GREEDY-800"));
  const std::vector<std::vector<std::string>> summary = CsvRows(Folder() / "summary.csv");
  std::string script;
  for (std::size_t i = 1; i < friedman.size(); ++i) {
    const std::string indicator = friedman[i][0];
    std::vector<double> medians;  // map by map, the labels in order
    for (const std::vector<std::string>& r : summary)
      if (r[2] == indicator) medians.push_back(std::stod(r[4]));
    ASSERT_EQ(medians.size(), std::size(maps) * labels) << indicator;
    const bool higher_is_better = indicator == "hv_ratio" || indicator == "optimal";
    script += "m <- matrix(" + RVector(medians) + ", nrow = " + std::to_string(std::size(maps)) +
              ", byrow = TRUE)\nr <- friedman.test(m)\nranks <- colMeans(t(apply(" +
              (higher_is_better ? "-m" : "m") +
              ", 1, rank)))\n"
              "cat(sprintf('%.17g', c(r$statistic, r$parameter, r$p.value, ranks)), '\\n')\n";
  }
  const std::vector<std::vector<double>> r = RNumbers(script);
  ASSERT_EQ(r.size(), friedman.size() - 1);
  int compared = 0;
  for (std::size_t i = 1; i < friedman.size(); ++i) {
    const std::vector<std::string>& f = friedman[i];
    const std::vector<double>& theirs = r[i - 1];
    SCOPED_TRACE(f[0]);
    ASSERT_EQ(f.size(), 10u);
    ASSERT_EQ(theirs.size(), 6u);
    EXPECT_EQ(f[1], "2");
    EXPECT_EQ(f[2], "3");
    EXPECT_EQ(std::stod(f[4]), theirs[1]);
    for (std::size_t b = 0; b < labels; ++b) EXPECT_DOUBLE_EQ(std::stod(f[7 + b]), theirs[3 + b]);
    EXPECT_EQ(std::stod(f[6]), DiferenciaCritica(3, 2, 0.05));
    if (std::isnan(theirs[0])) {
      // Every map's medians tied throughout: R divides 0 by 0; here nothing is ranked apart.
      EXPECT_EQ(f[3] + " " + f[5], "0 1");
      continue;
    }
    EXPECT_NEAR(std::stod(f[3]), theirs[0], 1e-12 * theirs[0]);
    EXPECT_NEAR(std::stod(f[5]), theirs[2], 1e-12 * theirs[2]);
    ++compared;
  }
  EXPECT_GE(compared, 2);  // hv_ratio and seconds at least
}

TEST_F(ReportedStudy, ABadBaselineOrAlphaWritesNothing) {
  for (const char* arguments : {"--baseline NONE", "--alpha 0", "--alpha 1.5", "--alpha x"}) {
    const Outcome report = Report(arguments);
    EXPECT_EQ(report.status, 2) << arguments << ": " << report.output;
    // The arguments have to be checked before any front is computed or file written. All four
    // calls share one copy, so a file left by one would fail the next ones too.
    EXPECT_FALSE(fs::exists(Folder() / "results.csv")) << arguments;
    EXPECT_FALSE(fs::exists(Folder() / "exact")) << arguments;
  }
  EXPECT_NE(Report("--baseline NONE").output.find("GORV, G4, GREEDY-800"), std::string::npos);
}

// Hand-made results of one map: A is high, B is low in every run, C overlaps A.
TEST(Summary, BaselineTestsHolmAndMarksOnAHandMadeSample) {
  t_estudio study;
  study.mapas = {"/m/one.mpc"};
  for (const char* label : {"A", "B", "C"}) {
    study.busquedas.emplace_back();
    study.busquedas.back().etiqueta = label;
  }
  const std::vector<std::vector<double>> hv = {
      {0.9, 0.8, 0.85, 0.95, 0.7}, {0.1, 0.2, 0.3, 0.15, 0.25}, {0.88, 0.72, 0.91, 0.6, 0.83}};
  t_resultados_estudio results;
  for (std::size_t b = 0; b < hv.size(); ++b)
    for (std::size_t k = 0; k < hv[b].size(); ++k) {
      t_resultado_ejecucion row;
      row.ejecucion.busqueda = b;
      row.indicadores.fill(1.0);
      row.indicadores[3] = hv[b][k];  // hv_ratio
      row.indicadores[4] = hv[b][k];  // epsilon, where lower is better
      row.segundos = double(k);
      results.filas.push_back(row);
    }
  const t_sumario summary = Resumir(study, results, std::nullopt, 0.05);
  ASSERT_EQ(summary.mapas.size(), 1u);
  EXPECT_FALSE(summary.friedman.has_value());
  // With one map there is no Friedman test: friedman.csv is its header alone.
  EXPECT_EQ(FriedmanCsv(study, summary),
            "indicator,maps,labels,chi_squared,df,p_value,critical_difference,rank_A,rank_B,"
            "rank_C\n");
  const t_mapa_sumario& map = summary.mapas[0];
  EXPECT_EQ(map.baseline, 0u);  // the best median hv_ratio: 0.85 against 0.2 and 0.83
  // B is below A in all 25 pairs: exact p = 2 / C(10, 5); C against A: W = 10, p = 0.6905 (R).
  const t_celda_sumario& b = map.celdas[1][0];
  const t_celda_sumario& c = map.celdas[2][0];
  EXPECT_DOUBLE_EQ(b.p, 2.0 / 252);
  EXPECT_DOUBLE_EQ(c.p, 0.690476190476190466);
  EXPECT_DOUBLE_EQ(b.p_holm, 2 * 2.0 / 252);
  EXPECT_DOUBLE_EQ(c.p_holm, c.p);
  EXPECT_EQ(b.marca, "-");
  EXPECT_EQ(c.marca, "=");
  // The same values read as epsilon: lower is better, so B is better.
  EXPECT_EQ(map.celdas[1][2].marca, "+");
  // Equal samples in every label (optimal, seconds): no difference.
  for (std::size_t indicator : {1u, 5u}) EXPECT_EQ(map.celdas[1][indicator].marca, "=");
  EXPECT_TRUE(map.celdas[0][0].marca.empty());
  EXPECT_DOUBLE_EQ(map.celdas[2][0].resumen.mediana, 0.83);

  // Baseline given: C; with a second map, Friedman ranks the labels by median hv_ratio.
  study.mapas.push_back("/m/two.mpc");
  for (t_resultado_ejecucion row : std::vector<t_resultado_ejecucion>(results.filas)) {
    row.ejecucion.mapa = 1;
    results.filas.push_back(row);
  }
  const t_sumario two = Resumir(study, results, std::size_t(2), 0.05);
  EXPECT_EQ(two.mapas[1].baseline, 2u);
  EXPECT_EQ(two.mapas[1].celdas[2][0].marca, "");
  EXPECT_EQ(two.mapas[1].celdas[1][0].marca, "-");
  ASSERT_TRUE(two.friedman.has_value());
  EXPECT_EQ(two.friedman->bloques, 2);
  EXPECT_EQ(two.friedman->rango_medio, (std::vector<double>{1, 3, 2}));
  // friedman.csv has the same test in its hv_ratio row, and a row per other indicator: the
  // same values as epsilon, where lower is better, rank the labels the other way round.
  const std::vector<std::string> lines = Split(FriedmanCsv(study, two), '\n');
  ASSERT_EQ(lines.size(), 7u);
  const std::vector<std::string> ratio = Fields(lines[1]);
  ASSERT_EQ(ratio.size(), 10u);
  EXPECT_EQ(std::vector<std::string>(ratio.begin(), ratio.begin() + 5), Fields("hv_ratio,2,3,4,2"));
  EXPECT_DOUBLE_EQ(std::stod(ratio[5]), std::exp(-2.0));  // chi-squared 4 on 2 df
  // Nemenyi's CD for 3 labels over 2 maps: qtukey(0.95, 3, Inf) / sqrt(2) * sqrt(12 / 12).
  EXPECT_NEAR(std::stod(ratio[6]), 3.3144931575530054 / std::sqrt(2.0), 1e-6);
  EXPECT_EQ(std::vector<std::string>(ratio.begin() + 7, ratio.end()), Fields("1,3,2"));
  const std::vector<std::string> epsilon = Fields(lines[3]);
  ASSERT_EQ(epsilon.size(), 10u);
  EXPECT_EQ(epsilon[0] + " " + epsilon[3], "epsilon 4");
  EXPECT_EQ(std::vector<std::string>(epsilon.begin() + 7, epsilon.end()), Fields("3,1,2"));
}

// The study's labels, with no search options: enough for the summary.
t_estudio LabelsStudy(const std::vector<std::string>& maps,
                      const std::vector<std::string>& labels) {
  t_estudio study;
  study.mapas.assign(maps.begin(), maps.end());
  for (const std::string& label : labels) {
    study.busquedas.emplace_back();
    study.busquedas.back().etiqueta = label;
  }
  return study;
}

t_resultado_ejecucion JudgedRun(std::size_t map, std::size_t label) {
  t_resultado_ejecucion row;
  row.ejecucion.mapa = map;
  row.ejecucion.busqueda = label;
  row.indicadores.fill(0.5);
  row.segundos = 1.0;
  return row;
}

// A label whose runs all tie with the baseline's has no test, and the other label's test is
// corrected alone: with it counted as p = 1, C's p_holm would double past alpha.
TEST(Summary, TiedSamplesLeaveHolmsFamilyAsInR) {
  const t_estudio study = LabelsStudy({"/m/one.mpc"}, {"A", "B", "C"});
  const std::vector<std::vector<double>> optimal = {
      {3, 3, 3, 3, 3, 3}, {3, 3, 3, 3, 3, 3}, {2, 2, 2, 3, 3, 3, 2}};
  t_resultados_estudio results;
  for (std::size_t b = 0; b < optimal.size(); ++b)
    for (const double value : optimal[b]) {
      results.filas.push_back(JudgedRun(0, b));
      results.filas.back().indicadores[1] = value;  // optimal
    }
  const t_sumario summary = Resumir(study, results, std::size_t(0), 0.05);
  const t_celda_sumario& b = summary.mapas[0].celdas[1][1];
  const t_celda_sumario& c = summary.mapas[0].celdas[2][1];
  const std::vector<std::vector<double>> r =
      RNumbers("a <- " + RVector(optimal[0]) + "\nb <- " + RVector(optimal[1]) + "\nc <- " +
               RVector(optimal[2]) +
               "\np <- suppressWarnings(c(wilcox.test(b, a)$p.value, wilcox.test(c, a)$p.value))\n"
               "cat(sprintf('%.17g', c(p, p.adjust(p, 'holm'))), '\\n')\n");
  ASSERT_EQ(r.size(), 1u);
  ASSERT_EQ(r[0].size(), 4u);
  EXPECT_TRUE(std::isnan(r[0][0]) && std::isnan(r[0][2]));
  EXPECT_TRUE(std::isnan(b.p));
  EXPECT_TRUE(std::isnan(b.p_holm));
  EXPECT_EQ(b.marca, "=");
  EXPECT_NEAR(c.p, r[0][1], 1e-12 * r[0][1]);
  EXPECT_NEAR(c.p_holm, r[0][3], 1e-12 * r[0][3]);
  EXPECT_EQ(c.p_holm, c.p);
  EXPECT_LT(c.p_holm, 0.05);
  EXPECT_GT(2 * c.p, 0.05);
  EXPECT_EQ(c.marca, "-");
  // The CSV says nan, as for every number that does not exist.
  EXPECT_NE(SumarioCsv(study, summary).find("one,B,optimal,6,3,0,A,nan,nan,0.5,negligible,=\n"),
            std::string::npos)
      << SumarioCsv(study, summary);
}

// Three labels on six maps, five runs each, hv_ratio made to differ: pairs.csv's tests of the
// first map and pairs-maps.csv's over the maps' medians are R's wilcox.test and p.adjust, A12
// R's W over n1 n2.
TEST(Summary, EveryPairPerMapAndOverTheMapsAgreeWithRscript) {
  const std::vector<std::string> labels = {"A", "B", "C"};
  const t_estudio study =
      LabelsStudy({"/m/m0.mpc", "/m/m1.mpc", "/m/m2.mpc", "/m/m3.mpc", "/m/m4.mpc", "/m/m5.mpc"},
                  labels);
  // [map][label] -> hv_ratio of the runs
  std::vector<std::vector<std::vector<double>>> hv(6, std::vector<std::vector<double>>(3));
  t_resultados_estudio results;
  for (std::size_t m = 0; m < 6; ++m)
    for (std::size_t b = 0; b < 3; ++b)
      for (int k = 0; k < 5; ++k) {
        const double value = 0.5 + 0.1 * double(b) * (m % 3 == 0 ? -1 : 1) +
                             0.15 * std::sin(double(m * 17 + b * 5 + std::size_t(k) * 3));
        hv[m][b].push_back(value);
        results.filas.push_back(JudgedRun(m, b));
        results.filas.back().indicadores[3] = value;
      }
  const t_sumario summary = Resumir(study, results, std::size_t(0), 0.05);
  std::string script =
      "m0 <- list(" + RVector(hv[0][0]) + ", " + RVector(hv[0][1]) + ", " + RVector(hv[0][2]) +
      ")\npairs <- list(c(1, 2), c(1, 3), c(2, 3))\n"
      "r <- lapply(pairs, function(q) wilcox.test(m0[[q[1]]], m0[[q[2]]]))\n"
      "p <- sapply(r, function(t) t$p.value)\n"
      "a <- sapply(r, function(t) t$statistic / 25)\n"
      "cat(sprintf('%.17g', c(p, p.adjust(p, 'holm'), a)), '\\n')\n"
      "med <- list(";
  for (std::size_t b = 0; b < 3; ++b) {
    std::vector<double> medians;
    for (std::size_t m = 0; m < 6; ++m)
      medians.push_back(summary.mapas[m].celdas[b][0].resumen.mediana);
    script += (b ? ", " : "") + RVector(medians);
  }
  script +=
      ")\np <- sapply(pairs, function(q)\n"
      "  wilcox.test(med[[q[1]]], med[[q[2]]], paired = TRUE)$p.value)\n"
      "cat(sprintf('%.17g', c(p, p.adjust(p, 'holm'))), '\\n')\n";
  const std::vector<std::vector<double>> r = RNumbers(script);
  ASSERT_EQ(r.size(), 2u);
  ASSERT_EQ(r[0].size(), 9u);
  ASSERT_EQ(r[1].size(), 6u);

  const std::vector<std::vector<std::string>> pairs = [&] {
    std::vector<std::vector<std::string>> rows;
    for (const std::string& line : Split(ParesCsv(study, summary), '\n'))
      if (!line.empty()) rows.push_back(Fields(line));
    return rows;
  }();
  EXPECT_EQ(pairs[0], Fields("map,indicator,label_a,label_b,p_value,p_holm,a12,magnitude,mark"));
  // Six maps, six indicators, three pairs.
  ASSERT_EQ(pairs.size(), 1u + 6 * 6 * 3);
  const char* const names[][2] = {{"A", "B"}, {"A", "C"}, {"B", "C"}};
  int significant = 0;
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<std::string>& row = pairs[1 + k];
    SCOPED_TRACE(row[2] + " " + row[3]);
    ASSERT_EQ(row.size(), 9u);
    EXPECT_EQ(row[0] + row[1] + row[2] + row[3],
              std::string("m0hv_ratio") + names[k][0] + names[k][1]);
    EXPECT_NEAR(std::stod(row[4]), r[0][k], 1e-12 * r[0][k]);
    EXPECT_NEAR(std::stod(row[5]), r[0][3 + k], 1e-12 * r[0][3 + k]);
    EXPECT_EQ(std::stod(row[6]), r[0][6 + k]);
    EXPECT_EQ(row[7], MagnitudA12(r[0][6 + k]));
    const std::string expected = r[0][3 + k] >= 0.05 ? "=" : r[0][6 + k] > 0.5 ? "+" : "-";
    EXPECT_EQ(row[8], expected);
    significant += expected != "=";
  }
  EXPECT_GE(significant, 1);
  // The baseline's cells in summary.csv carry the same A12 as the pairs with A.
  EXPECT_DOUBLE_EQ(summary.mapas[0].celdas[1][0].a12, 1 - r[0][6]);
  EXPECT_DOUBLE_EQ(summary.mapas[0].celdas[2][0].a12, 1 - r[0][7]);

  const std::vector<std::string> over = Split(ParesMapasCsv(study, summary), '\n');
  EXPECT_EQ(over[0], "indicator,label_a,label_b,maps,p_value,p_holm,mark");
  for (std::size_t k = 0; k < 3; ++k) {
    const std::vector<std::string> row = Fields(over[1 + k]);
    SCOPED_TRACE(over[1 + k]);
    ASSERT_EQ(row.size(), 7u);
    EXPECT_EQ(row[0] + row[1] + row[2] + row[3],
              std::string("hv_ratio") + names[k][0] + names[k][1] + "6");
    EXPECT_NEAR(std::stod(row[4]), r[1][k], 1e-12 * r[1][k]);
    EXPECT_NEAR(std::stod(row[5]), r[1][3 + k], 1e-12 * r[1][3 + k]);
    if (r[1][3 + k] >= 0.05) {
      EXPECT_EQ(row[6], "=");
    }
  }
  // Every other indicator ties on every map: no test, "=".
  EXPECT_NE(ParesMapasCsv(study, summary).find("\noptimal,A,B,6,nan,nan,=\n"), std::string::npos);
  // With one map, the header alone, as friedman.csv.
  const t_estudio one = LabelsStudy({"/m/m0.mpc"}, labels);
  t_resultados_estudio first;
  for (const t_resultado_ejecucion& row : results.filas)
    if (row.ejecucion.mapa == 0) first.filas.push_back(row);
  EXPECT_EQ(ParesMapasCsv(one, Resumir(one, first, std::nullopt, 0.05)),
            "indicator,label_a,label_b,maps,p_value,p_holm,mark\n");
  // summary.md shows the first map's pairs as a matrix of marks, one per indicator.
  const std::string markdown = SumarioMarkdown(study, summary);
  EXPECT_NE(markdown.find("## m0: every pair of labels"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("| label | A | B | C |"), std::string::npos) << markdown;
  const std::optional<t_tabla> matrix = TablaPares(study, summary, 0);
  ASSERT_TRUE(matrix.has_value());
  ASSERT_EQ(matrix->filas.size(), 3u);
  EXPECT_EQ(matrix->filas[0][2].size(), 11u);  // six marks and five blanks
  // Row A, column B is A's mark against B on hv_ratio; row B, column A the other way round.
  EXPECT_EQ(matrix->filas[0][2].substr(0, 1), pairs[1][8]);
  const std::string reversed = pairs[1][8] == "+" ? "-" : pairs[1][8] == "-" ? "+" : "=";
  EXPECT_EQ(matrix->filas[1][1].substr(0, 1), reversed);
  EXPECT_EQ(matrix->filas[2][3], "");
}

// One label, a map per number in its seconds, each a single run: the tables' cells are
// "median (IQR)" with no mark, in the one style of four significant digits.
TEST(Summary, TablesShowNaAndOneNumberStyle) {
  const struct {
    double value;
    const char* cell;
  } numbers[] = {
      {1234567, "1.235e6 (0)"},
      {4.6391e-5, "4.639e-5 (0)"},
      {3e-5, "3e-5 (0)"},
      {-2.5e-7, "-2.5e-7 (0)"},
      {1e21, "1e21 (0)"},
      {999999.7, "1e6 (0)"},  // rounded first
      {999949, "999900 (0)"},
      {123456, "123500 (0)"},
      {12.3456, "12.35 (0)"},
      {0.5, "0.5 (0)"},
      {0.0001, "0.0001 (0)"},
      {0.00012346, "0.0001235 (0)"},
      {0.000099996, "0.0001 (0)"},
      {-1234.56, "-1235 (0)"},
      {0, "0 (0)"},
      // inf - inf: R's IQR(Inf) is NaN too.
      {std::numeric_limits<double>::infinity(), "inf (n/a)"},
  };
  std::vector<std::string> map_names;
  t_resultados_estudio results;
  for (std::size_t m = 0; m < std::size(numbers); ++m) {
    map_names.push_back("/m/n" + std::to_string(m) + ".mpc");
    results.filas.push_back(JudgedRun(m, 0));
    results.filas.back().segundos = numbers[m].value;
  }
  // A map without runs, and one whose two runs both have an infinite epsilon: inf - inf.
  const std::size_t empty = map_names.size(), infinite = empty + 1;
  map_names.push_back("/m/empty.mpc");
  map_names.push_back("/m/infinite.mpc");
  for (int k = 0; k < 2; ++k) {
    results.filas.push_back(JudgedRun(infinite, 0));
    results.filas.back().indicadores[4] = std::numeric_limits<double>::infinity();
  }
  const t_estudio study = LabelsStudy(map_names, {"L"});
  const t_sumario summary = Resumir(study, results, std::nullopt, 0.05);
  for (std::size_t m = 0; m < std::size(numbers); ++m)
    EXPECT_EQ(TablaMapa(study, summary, m).filas[0][7], numbers[m].cell) << numbers[m].value;
  EXPECT_EQ(TablaMapa(study, summary, empty).filas[0],
            (std::vector<std::string>{"L", "0", "n/a (n/a)", "n/a (n/a)", "n/a (n/a)", "n/a (n/a)",
                                      "n/a (n/a)", "n/a (n/a)"}));
  EXPECT_EQ(TablaMapa(study, summary, infinite).filas[0][4], "inf (n/a)");
  // Friedman over one label has no statistic.
  const std::string markdown = SumarioMarkdown(study, summary);
  EXPECT_NE(markdown.find("chi-squared = n/a, df = 0, p-value = n/a."), std::string::npos)
      << markdown;
  EXPECT_NE(markdown.find("| *L* | 0 | n/a (n/a) | n/a (n/a) |"), std::string::npos) << markdown;
  EXPECT_NE(markdown.find("| *L* | 1 | 0.5 (0) | 0.5 (0) | 0.5 (0) | 0.5 (0) | 0.5 (0) | "
                          "1.235e6 (0) |"),
            std::string::npos)
      << markdown;
  const std::string latex = SumarioLatex(study, summary);
  EXPECT_NE(latex.find("\\textit{L} & 0 & n/a & n/a & n/a & n/a & n/a & n/a \\\\\n"
                       " &  & (n/a) & (n/a) &"),
            std::string::npos)
      << latex;
  EXPECT_NE(latex.find(" & 4.639e-5 \\\\\n &  & (0) & (0) & (0) & (0) & (0) & (0) \\\\\n"),
            std::string::npos)
      << latex;
  // The CSV keeps exact numbers and says nan for those that cannot exist, never -nan.
  const std::string csv = SumarioCsv(study, summary);
  EXPECT_NE(csv.find("infinite,L,epsilon,2,inf,nan,L,,,,,\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("empty,L,seconds,0,nan,nan,L,,,,,\n"), std::string::npos) << csv;
  EXPECT_NE(csv.find("n0,L,seconds,1,1234567,0,L,,,,,\n"), std::string::npos) << csv;
  for (const std::string& text : {csv, markdown, latex})
    EXPECT_EQ(text.find("-nan"), std::string::npos);
}

TEST(Summary, CsvFieldsAreQuotedOnlyWhenTheyMustBe) {
  const struct {
    const char* text;
    const char* field;
  } cases[] = {{"hills30", "hills30"},       {"a,b", "\"a,b\""},
               {"say \"hi\"", "\"say \"\"hi\"\"\""}, {"two\nlines", "\"two\nlines\""},
               {"", ""}};
  // A comma, a quote or a newline calls for quotes around the field, and inner quotes are doubled;
  // an empty text stays empty.
  for (const auto& c : cases) EXPECT_EQ(CampoCsv(c.text), c.field) << c.text;
}

}  // namespace
