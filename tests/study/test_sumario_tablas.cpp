// The summary's tables as a reader sees them: the best value of each column in bold, in the
// indicator's better direction, on the page, in summary.md and in summary.tex; summary.tex with
// booktabs rules and the marks as symbols, a fragment that pdflatex compiles with booktabs and
// amssymb alone, without errors or overfull boxes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cuatro_objetivos.h"
#include "sumario.h"
#include "test_support.h"
#include "tiny_study.h"

namespace {

namespace fs = std::filesystem;

// Compiles `fragment` as summary.tex inside the smallest article that loads booktabs and
// amssymb; returns pdflatex's log. Fails the test when pdflatex is missing or stops.
std::string CompiledLog(const std::string& fragment) {
  ScratchDir dir;
  WriteBytes(dir / "summary.tex", fragment);
  WriteBytes(dir / "paper.tex",
             "\\documentclass{article}\n\\usepackage{booktabs}\n\\usepackage{amssymb}\n"
             "\\begin{document}\n\\input{summary}\n\\end{document}\n");
  const Outcome made =
      RunProgram("pdflatex", dir.path(), "-interaction=nonstopmode -halt-on-error paper.tex");
  if (made.status == 127) {
    ADD_FAILURE() << "pdflatex is missing: scripts/lib.sh installs it with texlive-latex-base "
                     "and texlive-latex-recommended. "
                  << made.output;
    return "";
  }
  EXPECT_EQ(made.status, 0) << made.output;
  EXPECT_TRUE(fs::exists(dir / "paper.pdf")) << made.output;
  return fs::exists(dir / "paper.log") ? ReadBytes(dir / "paper.log") : "";
}

void ExpectCleanLog(const std::string& log) {
  ASSERT_FALSE(log.empty());
  EXPECT_EQ(log.find("\n! "), std::string::npos) << log;
  EXPECT_EQ(log.find("Overfull"), std::string::npos) << log;
  EXPECT_EQ(log.find("Undefined control sequence"), std::string::npos) << log;
}

// Two maps, four labels with LaTeX's special characters, five runs each. On hv_ratio (higher
// is better) A is best; on epsilon (lower is better) B is best and better than A; C overlaps
// A; optimal ties everywhere; igd and seconds are long numbers, to fill the width.
struct HandMade {
  t_estudio study;
  t_sumario summary;
};

HandMade MakeHandMade() {
  HandMade made;
  made.study.mapas = {"/m/one_map.mpc", "/m/two.mpc"};
  for (const char* label : {"A", "B&B_2", "C", "GREEDY-800"}) {
    made.study.busquedas.emplace_back();
    made.study.busquedas.back().etiqueta = label;
  }
  const std::vector<std::vector<double>> hv = {{0.9, 0.8, 0.85, 0.95, 0.7},
                                               {0.1, 0.2, 0.3, 0.15, 0.25},
                                               {0.88, 0.72, 0.91, 0.6, 0.83},
                                               {0.5, 0.52, 0.54, 0.56, 0.58}};
  t_resultados_estudio results;
  for (std::size_t m = 0; m < 2; ++m)
    for (std::size_t b = 0; b < hv.size(); ++b)
      for (std::size_t k = 0; k < hv[b].size(); ++k) {
        t_resultado_ejecucion row;
        row.ejecucion.mapa = m;
        row.ejecucion.busqueda = b;
        row.indicadores.fill(1.0);
        row.indicadores[3] = hv[b][k];                                 // hv_ratio
        row.indicadores[4] = hv[b][k];                                 // epsilon
        row.indicadores[5] = 4.6391e-5 * double(b + 1) + 1.1e-7 * double(k);  // igd
        row.indicadores[6] = -2.5e-7 * double(k + 1);                 // igd_plus
        row.segundos = 1234567.0 * double(k + 1) + double(b);
        results.filas.push_back(row);
      }
  results.faltan.resize(1);  // an incomplete study: the notice heads the tables
  made.summary = Resumir(made.study, results, std::size_t(0), 0.05);
  return made;
}

TEST(SummaryTables, TheBestOfEachColumnIsMarkedInTheIndicatorsDirection) {
  const HandMade made = MakeHandMade();
  const t_tabla table = TablaMapa(made.study, made.summary, 0);
  ASSERT_EQ(table.filas.size(), 4u);
  // Columns: label, runs, hv_ratio, optimal, epsilon, igd, igd_plus, seconds.
  const struct {
    std::size_t column;
    std::vector<bool> best;  // per label
  } columns[] = {
      {0, {false, false, false, false}},  // the label
      {1, {false, false, false, false}},  // runs, all five
      {2, {true, false, false, false}},   // hv_ratio: the highest median, A's 0.85
      {3, {false, false, false, false}},  // optimal: every label ties, nothing singled out
      {4, {false, true, false, false}},   // epsilon: the lowest median, B's 0.2
      {5, {true, false, false, false}},   // igd: A's, the lowest
      {6, {false, false, false, false}},  // igd_plus: the same sample for all, no best
      {7, {true, false, false, false}},   // seconds: A's, the fewest
  };
  for (const auto& column : columns)
    for (std::size_t f = 0; f < 4; ++f)
      EXPECT_EQ(EsMejor(table, f, column.column), column.best[f])
          << "row " << f << " column " << column.column;
  // Friedman's average ranks, where lower is better: A ranks first on both maps.
  const std::optional<t_tabla> friedman = TablaFriedman(made.study, made.summary);
  ASSERT_TRUE(friedman.has_value());
  EXPECT_TRUE(EsMejor(*friedman, 0, 1));
  for (std::size_t f = 1; f < 4; ++f) EXPECT_FALSE(EsMejor(*friedman, f, 1));
}

TEST(SummaryTables, PageAndMarkdownSetTheBestInBoldAndTheBaselineApart) {
  const HandMade made = MakeHandMade();
  const std::string html = TablaHtml(TablaMapa(made.study, made.summary, 0));
  EXPECT_NE(html.find("<tr class=\"baseline\"><td>A</td><td>5</td><td><strong>0.85 (0.1)</strong>"
                      "</td><td>1 (0)</td><td>0.85 (0.1)</td>"),
            std::string::npos)
      << html;
  // The bold value keeps its mark after it, outside the bold.
  EXPECT_NE(html.find("<td>B&amp;B_2</td><td>5</td><td>0.2 (0.1) -</td><td>1 (0) =</td>"
                      "<td><strong>0.2 (0.1)</strong> +</td>"),
            std::string::npos)
      << html;
  const std::string markdown = SumarioMarkdown(made.study, made.summary);
  EXPECT_NE(markdown.find("| *A* | 5 | **0.85 (0.1)** | 1 (0) | 0.85 (0.1) |"), std::string::npos)
      << markdown;
  EXPECT_NE(markdown.find("| B&B\\_2 | 5 | 0.2 (0.1) - | 1 (0) = | **0.2 (0.1)** + |"),
            std::string::npos)
      << markdown;
}

TEST(SummaryTables, LatexHasBooktabsRulesBoldBestAndMarkSymbols) {
  const HandMade made = MakeHandMade();
  const std::string latex = SumarioLatex(made.study, made.summary);
  EXPECT_EQ(latex.find("\\documentclass"), std::string::npos);
  EXPECT_EQ(latex.find("\\hline"), std::string::npos);
  for (const char* rule : {"\\toprule\n", "\\midrule\n", "\\bottomrule\n"}) {
    std::size_t count = 0;
    for (std::size_t at = latex.find(rule); at != std::string::npos; at = latex.find(rule, at + 1))
      ++count;
    // Each map's table and its matrix of all pairs, and Friedman's table.
    EXPECT_EQ(count, 5u) << rule;
  }
  // The baseline's label in italics, not bold; the best median bold, its mark after it; the
  // IQRs on the next line.
  EXPECT_NE(latex.find("\\textit{A} & 5 & \\textbf{0.85} & 1 & 0.85 & \\textbf{4.661e-5} & "
                       "-7.5e-7 & \\textbf{3.704e6} \\\\\n"
                       " &  & (0.1) & (0) & (0.1) & (2.2e-7) & (5e-7) & (2.469e6) \\\\\n"
                       "\\addlinespace\n"),
            std::string::npos)
      << latex;
  EXPECT_NE(latex.find("\nB\\&B\\_2 & 5 & 0.2 $-$ & 1 $\\approx$ & \\textbf{0.2} $+$ & "),
            std::string::npos)
      << latex;
  // No space after the last label's IQRs.
  EXPECT_NE(latex.find(" \\\\\n\\bottomrule\n"), std::string::npos) << latex;
  // The explanation, with the marks' symbols, in the maps' captions.
  EXPECT_NE(latex.find("\\caption{one\\_map (baseline A). Median (IQR) of each indicator"),
            std::string::npos)
      << latex;
  EXPECT_NE(latex.find("$+$ better, $-$ worse, $\\approx$ no difference at alpha 0.05."),
            std::string::npos)
      << latex;
  ExpectCleanLog(CompiledLog(latex));
}

// Another summary as a section after the first: its tables titled apart, the whole compiles.
TEST(SummaryTables, ASectionOfAnotherSummaryFollowsAndCompiles) {
  const HandMade made = MakeHandMade();
  const std::string first = SumarioLatex(made.study, made.summary);
  const std::string section = SeccionLatex(made.study, made.summary, "Four objectives",
                                           " in four objectives", NotaCuatroObjetivos());
  EXPECT_EQ(section.rfind("% Four objectives. Every run judged", 0), 0u) << section;
  EXPECT_NE(section.find("\\caption{one\\_map (baseline A) in four objectives. Median"),
            std::string::npos)
      << section;
  ExpectCleanLog(CompiledLog(first + section));
  const std::string markdown = SeccionMarkdown(made.study, made.summary, "Four objectives",
                                               " in four objectives", NotaCuatroObjetivos());
  EXPECT_EQ(markdown.rfind("\n# Four objectives\n\nEvery run judged", 0), 0u) << markdown;
  EXPECT_NE(markdown.find("\n## one\\_map (baseline A) in four objectives\n"), std::string::npos)
      << markdown;
}

// A real study's summary.tex compiles as it is written.
TEST(SummaryTables, AReportsSummaryTexCompiles) {
  ScratchDir dir;
  std::string output;
  const fs::path study = MakeReportedStudy(dir.path(), GORV_CLI, GORV_EXAMPLES_DIR, output);
  ASSERT_FALSE(study.empty()) << output;
  ExpectCleanLog(CompiledLog(ReadBytes(study / "summary.tex")));
}

}  // namespace
