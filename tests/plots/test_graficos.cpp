// The study's pictures, headless: the SVG's elements read back with QXmlStreamReader, the PNG's
// pixels counted by colour, the SVG rendered again and set beside the PNG, awkward data drawn,
// and files that cannot be written reported by name. The PDF is read back by poppler's tools.
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <stdexcept>

#include "dibujo.h"
#include "ejes.h"
#include "muestra.h"

namespace {

namespace fs = std::filesystem;

constexpr double nan_ = std::numeric_limits<double>::quiet_NaN();
constexpr double inf_ = std::numeric_limits<double>::infinity();

// One element of an SVG document with the presentation attributes it inherits from its groups.
struct SvgElement {
  QString name;
  std::map<QString, QString> attributes;
  QString text;
  QString Get(const QString& key) const {
    const auto it = attributes.find(key);
    return it == attributes.end() ? QString() : it->second;
  }
};

struct SvgDocument {
  QString title, description;
  std::vector<SvgElement> elements;

  QStringList Texts() const {
    QStringList texts;
    for (const auto& e : elements)
      if (e.name == "text") texts << e.text;
    return texts;
  }
  int Count(const std::function<bool(const SvgElement&)>& match) const {
    return int(std::count_if(elements.begin(), elements.end(), match));
  }
  // Lines of a colour drawn as paths (the data's lines; grid, ticks and legend samples are not
  // paths), solid or dashed.
  int StrokedPaths(const QColor& colour, bool dashed = false) const {
    return Count([&](const SvgElement& e) {
      return e.name == "path" && e.Get("stroke") == colour.name() && e.Get("fill") == "none" &&
             (e.Get("stroke-dasharray").isEmpty() != dashed);
    });
  }
  // Translucent areas of a colour drawn as paths: shading and bands.
  int FilledPaths(const QColor& colour) const {
    return Count([&](const SvgElement& e) {
      return e.name == "path" && e.Get("fill") == colour.name() && e.Get("stroke") == "none" &&
             e.Get("fill-opacity").toDouble() < 1;
    });
  }
};

SvgDocument ReadSvg(const fs::path& path) {
  QFile file(QString::fromStdString(path.string()));
  if (!file.open(QIODevice::ReadOnly)) qFatal("cannot open %s", path.c_str());
  SvgDocument document;
  QXmlStreamReader xml(&file);
  std::vector<std::map<QString, QString>> inherited{{}};
  while (!xml.atEnd()) {
    xml.readNext();
    if (xml.isStartElement()) {
      SvgElement element{xml.name().toString(), inherited.back(), {}};
      for (const auto& a : xml.attributes())
        element.attributes[a.name().toString()] = a.value().toString();
      if (element.name == "text" || element.name == "title" || element.name == "desc") {
        // Reads up to its end tag, so nothing is pushed for it.
        element.text = xml.readElementText();
        if (element.name == "title") document.title = element.text;
        if (element.name == "desc") document.description = element.text;
      } else {
        inherited.push_back(element.attributes);
      }
      document.elements.push_back(element);
    } else if (xml.isEndElement()) {
      inherited.pop_back();
    }
  }
  if (xml.hasError()) qFatal("bad SVG %s: %s", path.c_str(), qPrintable(xml.errorString()));
  return document;
}

QImage ReadPng(const fs::path& path) {
  return QImage(QString::fromStdString(path.string()), "PNG");
}

// Pixels within a few levels of `colour` on every channel.
int PixelsNear(const QImage& image, const QColor& colour, int tolerance = 20) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) <= tolerance &&
          std::abs(c.green() - colour.green()) <= tolerance &&
          std::abs(c.blue() - colour.blue()) <= tolerance)
        ++count;
    }
  return count;
}

// Numbers among the texts: the ticks.
std::set<QString> NumericTexts(const SvgDocument& svg) {
  std::set<QString> numbers;
  for (const QString& t : svg.Texts()) {
    bool ok = false;
    t.toDouble(&ok);
    if (ok) numbers.insert(t);
  }
  return numbers;
}

// Nothing not finite reached the document: no such text, no such coordinate.
bool AllFinite(const SvgDocument& svg) {
  for (const auto& e : svg.elements)
    for (const auto& [key, value] : e.attributes)
      if (value.contains("nan", Qt::CaseInsensitive) || value.contains("inf", Qt::CaseInsensitive))
        return false;
  for (const QString& t : svg.Texts())
    if (t.contains("nan", Qt::CaseInsensitive) || t.contains("inf", Qt::CaseInsensitive))
      return false;
  return true;
}

fs::path Dir(const QTemporaryDir& dir) {
  return fs::path(dir.path().toStdString());
}

fs::path With(fs::path base, const char* extension) {
  base += extension;
  return base;
}

// What one of poppler's tools (Debian's poppler-utils) prints about a PDF; a failure to run it,
// or any complaint of it about the document, fails the test.
QString Poppler(const char* tool, const QStringList& arguments, const fs::path& pdf,
                const QStringList& after = {}) {
  QProcess process;
  process.start(tool, arguments + QStringList{QString::fromStdString(pdf.string())} + after);
  if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit ||
      process.exitCode() != 0)
    qFatal("%s (poppler-utils) failed on %s: %s", tool, pdf.c_str(),
           qPrintable(process.readAllStandardError() + process.errorString()));
  const QByteArray complaints = process.readAllStandardError();
  if (!complaints.isEmpty()) qFatal("%s on %s: %s", tool, pdf.c_str(), complaints.constData());
  return QString::fromUtf8(process.readAllStandardOutput());
}

// pdfinfo's value for `key` ("Pages", "Page size", "Title"), empty when it prints none.
QString PdfInfo(const fs::path& pdf, const QString& key) {
  for (const QString& line : Poppler("pdfinfo", {}, pdf).split('\n'))
    if (line.startsWith(key + ":")) return line.mid(key.size() + 1).trimmed();
  return {};
}

// pdffonts' rows below its two header lines, each as its columns' "emb" value and font name.
std::vector<std::pair<QString, QString>> PdfFonts(const fs::path& pdf) {
  const QStringList lines = Poppler("pdffonts", {}, pdf).split('\n', Qt::SkipEmptyParts);
  std::vector<std::pair<QString, QString>> fonts;
  if (lines.size() < 2) return fonts;
  const int emb = int(lines[0].indexOf("emb"));
  for (int i = 2; i < lines.size(); ++i)
    fonts.emplace_back(lines[i].mid(emb, 3), lines[i].section(' ', 0, 0));
  return fonts;
}

}  // namespace

class PlotsTest : public QObject {
  Q_OBJECT

 private slots:
  void roundScales();
  void tickTexts();
  void paletteKeepsLabelsApart();
  void attainmentShowsEachSurface();
  void boxesShowEachLabel();
  void convergenceShowsEachCurve();
  void pngAndSvgShowTheSame();
  void drawsOnlyInsideItsFrame();
  void awkwardDataDraws();
  void unwritableFilesAreNamed();
  void pdfIsVectorAtPaperSizeWithFontsEmbedded();
  void titlesOnlyWhenAsked();
  void labelsPartWithoutColour();
  void legendsStayOutsideTheFrame();
  void equalStaircasesBothShow();
  void boxesShowEachRun();
  void criticalDifferenceGroups();
  void criticalDifferenceDiagram();
  void differencesShowEachSideInItsPanel();
  void parallelShowsEachPointOnItsAxes();
};

void PlotsTest::roundScales() {
  const struct {
    double low, high;
    bool whole;
  } cases[] = {{0, 1, false},        {3, 97, false},    {0.42, 0.99, false},   {5, 5, false},
               {0, 0, false},        {-3, -3, false},   {nan_, nan_, false},   {inf_, 3, false},
               {-inf_, inf_, false}, {7, nan_, false},  {1, 1 + 1e-12, false}, {10, 500, true},
               {0, 3, true},         {2e9, 7e9, false}, {97, 3, false},        {1e-7, 3e-7, false}};
  for (const auto& c : cases) {
    const QString name = QString("[%1, %2]").arg(c.low).arg(c.high);
    const t_escala_eje e = EscalaDatos(c.low, c.high, 0.04, 6, c.whole);
    QVERIFY2(std::isfinite(e.minimo) && std::isfinite(e.maximo) && e.maximo > e.minimo,
             qPrintable(name));
    // Every finite end lies strictly inside: nothing sits on the frame.
    for (double v : {c.low, c.high})
      if (std::isfinite(v)) QVERIFY2(e.minimo < v && v < e.maximo, qPrintable(name));
    // The step is 1, 2 or 5 times a power of ten (whole with `whole`).
    const double mantissa = e.paso / std::pow(10.0, std::floor(std::log10(e.paso)));
    QVERIFY2(std::abs(mantissa - 1) < 1e-9 || std::abs(mantissa - 2) < 1e-9 ||
                 std::abs(mantissa - 5) < 1e-9,
             qPrintable(name));
    if (c.whole) QVERIFY2(e.paso >= 1 && e.paso == std::floor(e.paso), qPrintable(name));
    const auto ticks = MarcasDe(e);
    QVERIFY2(ticks.size() >= 3 && ticks.size() <= 11,
             qPrintable(name + QString(": %1 ticks").arg(ticks.size())));
    for (double t : ticks) {
      QVERIFY2(t >= e.minimo && t <= e.maximo, qPrintable(name));
      QVERIFY2(std::abs(t / e.paso - std::round(t / e.paso)) < 1e-6, qPrintable(name));
    }
  }
  // The hypervolume ratio's usual range: ticks every tenth from 0.4 to 1.
  const auto ticks = MarcasDe(EscalaDatos(0.42, 0.99));
  QCOMPARE(ticks.size(), std::size_t(7));
  QCOMPARE(TextoMarca(ticks.front(), 0.1), QString("0.4"));
  QCOMPARE(TextoMarca(ticks.back(), 0.1), QString("1.0"));
}

void PlotsTest::tickTexts() {
  const struct {
    double value, step;
    const char* text;
  } cases[] = {{0.30000000000000004, 0.1, "0.3"},
               {-1e-17, 0.1, "0"},
               {40, 20, "40"},
               {0.25, 0.05, "0.25"},
               {2e6, 1e6, "2e+06"},
               {-0.5, 0.5, "-0.5"},
               {1.5e-5, 5e-6, "1.5e-05"},
               {120, 10, "120"}};
  for (const auto& c : cases) QCOMPARE(TextoMarca(c.value, c.step), QString(c.text));
}

void PlotsTest::paletteKeepsLabelsApart() {
  std::set<std::pair<QRgb, int>> seen;
  for (int i = 0; i < 24; ++i) {
    QVERIFY(ColorEtiqueta(i) != ColorExacto());
    QVERIFY(ColorEtiqueta(i) != QColor(Qt::white));
    seen.insert({ColorEtiqueta(i).rgb(), int(TrazoEtiqueta(i))});
  }
  QCOMPARE(seen.size(), std::size_t(24));
  std::set<QRgb> first;
  for (int i = 0; i < 6; ++i) first.insert(ColorEtiqueta(i).rgb());
  QCOMPARE(first.size(), std::size_t(6));
}

void PlotsTest::attainmentShowsEachSurface() {
  QTemporaryDir dir;
  const t_grafico_alcance g = SampleAttainment();
  GuardarAlcance(Dir(dir) / "plots" / "attainment-hills30", g);
  const fs::path base = Dir(dir) / "plots" / "attainment-hills30";
  const SvgDocument svg = ReadSvg(With(base, ".svg"));
  QCOMPARE(svg.title, QString::fromStdString(g.titulo));
  QVERIFY(svg.description.contains("GORV-RT"));
  const QStringList texts = svg.Texts();
  for (const char* axis : {"Resources Cost", "Health Cost"}) QVERIFY(texts.contains(axis));
  QVERIFY(texts.contains(QString::fromStdString(g.titulo)));
  QVERIFY(texts.contains("GORV-RT (baseline)"));
  QVERIFY(texts.contains("MOACS-LS"));
  QVERIFY(texts.contains("BiAnt"));
  QVERIFY(texts.contains("GORV-RT, best to worst run"));
  QVERIFY(texts.contains("Exact front"));
  QVERIFY(!texts.contains("no data"));
  for (int i = 0; i < 3; ++i) {
    // One median staircase each; only the baseline has its best and worst (dashed) and the
    // shaded region between them.
    const bool dashed = TrazoEtiqueta(i) != Qt::SolidLine;
    QCOMPARE(svg.StrokedPaths(ColorEtiqueta(i), dashed), 1);
    QCOMPARE(svg.StrokedPaths(ColorEtiqueta(i), !dashed), i == 0 ? 2 : 0);
    QCOMPARE(svg.FilledPaths(ColorEtiqueta(i)), i == 0 ? 1 : 0);
  }
  // The exact front's points, and the legend's sample of them.
  QCOMPARE(svg.Count([](const SvgElement& e) {
    return (e.name == "circle" || e.name == "ellipse") && e.Get("fill") == ColorExacto().name();
  }),
           int(g.exacto.size()) + 1);

  // A staircase goes down to its first point, then right and down, point by point, to the
  // frame's right edge: the median of MOACS-LS (every other front point) turns 2n - 1 times.
  const auto moacs = std::find_if(svg.elements.begin(), svg.elements.end(), [](const auto& e) {
    return e.name == "path" && e.Get("stroke") == ColorEtiqueta(1).name();
  });
  QVERIFY(moacs != svg.elements.end());
  const QString d = moacs->Get("d");
  QCOMPARE(int(d.count('L')), 2 * int(g.medianas[1].puntos.size()));

  const QImage png = ReadPng(With(base, ".png"));
  QCOMPARE(png.size(), QSize(2 * ancho_grafico, 2 * alto_grafico));
  for (int i = 0; i < 3; ++i)
    QVERIFY2(PixelsNear(png, ColorEtiqueta(i)) > 300, qPrintable(QString("label %1").arg(i)));
  QVERIFY(PixelsNear(png, ColorExacto(), 60) > 100);
}

void PlotsTest::boxesShowEachLabel() {
  QTemporaryDir dir;
  const t_grafico_cajas g = SampleBoxes();
  const fs::path base = Dir(dir) / "hv-hills30";
  GuardarCajas(base, g);
  const SvgDocument svg = ReadSvg(With(base, ".svg"));
  QCOMPARE(svg.title, QString::fromStdString(g.titulo));
  const QStringList texts = svg.Texts();
  QVERIFY(texts.contains("Hypervolume ratio"));
  QVERIFY(texts.contains("baseline, n = 30"));
  QCOMPARE(texts.count("n = 30"), 2);
  for (const t_caja& c : g.cajas) QVERIFY(texts.contains(QString::fromStdString(c.etiqueta)));
  // The marks beside the other labels; none beside the baseline.
  QCOMPARE(texts.count("="), 1);
  QCOMPARE(texts.count("-"), 1);
  QCOMPARE(texts.count("+"), 0);
  QVERIFY(std::any_of(texts.begin(), texts.end(),
                      [](const QString& t) { return t.contains("Wilcoxon"); }));
  for (int i = 0; i < 3; ++i)
    QCOMPARE(svg.Count([&](const SvgElement& e) {
      return e.name == "rect" && e.Get("fill") == ColorEtiqueta(i).name();
    }),
             1);
  // The outliers, each a ring in its label's colour.
  for (int i = 0; i < 3; ++i)
    QCOMPARE(svg.Count([&](const SvgElement& e) {
      return (e.name == "circle" || e.name == "ellipse") &&
             e.Get("stroke") == ColorEtiqueta(i).name();
    }),
             int(g.cajas[i].atipicos.size()));

  const QImage png = ReadPng(With(base, ".png"));
  QCOMPARE(png.size(), QSize(2 * ancho_grafico, 2 * alto_grafico));
  for (int i = 0; i < 3; ++i) QVERIFY(PixelsNear(png, ColorEtiqueta(i)) > 150);
}

void PlotsTest::convergenceShowsEachCurve() {
  QTemporaryDir dir;
  const t_grafico_convergencia g = SampleConvergence();
  const fs::path base = Dir(dir) / "convergence-hills30";
  GuardarConvergencia(base, g);
  const SvgDocument svg = ReadSvg(With(base, ".svg"));
  const QStringList texts = svg.Texts();
  QVERIFY(texts.contains("Iteration"));
  QVERIFY(texts.contains("Hypervolume ratio"));
  for (int i = 0; i < 3; ++i) {
    QVERIFY(texts.contains(sample_labels[i]));
    QCOMPARE(svg.StrokedPaths(ColorEtiqueta(i), TrazoEtiqueta(i) != Qt::SolidLine), 1);
    QCOMPARE(svg.FilledPaths(ColorEtiqueta(i)), 1);
  }
  // The two labels with saved fronts end on a last step of their own: a dashed line from the
  // curve's end and a hollow square; the third, without, on its line. The legend says what the
  // squares are, in a sample of their own.
  const auto squares = [&](const QColor& colour) {
    return svg.Count([&](const SvgElement& e) {
      return e.name == "rect" && e.Get("stroke") == colour.name() && e.Get("fill") == "#ffffff";
    });
  };
  const auto dashed_lines = [&](const QColor& colour) {
    return svg.Count([&](const SvgElement& e) {
      return e.name == "polyline" && e.Get("stroke") == colour.name() &&
             !e.Get("stroke-dasharray").isEmpty();
    });
  };
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(squares(ColorEtiqueta(i)), i < 2 ? 1 : 0);
    // The legend's sample of a dashed label is one more.
    QCOMPARE(dashed_lines(ColorEtiqueta(i)), (i < 2 ? 1 : 0) + (TrazoEtiqueta(i) != Qt::SolidLine));
  }
  QVERIFY(texts.contains("Saved front, after refinement"));
  QCOMPARE(squares(QColor(90, 90, 90)), 1);
  // Iterations along x: whole-number ticks only.
  for (const QString& t : NumericTexts(svg)) QVERIFY(!t.contains('.') || t.toDouble() <= 1.0);

  const QImage png = ReadPng(With(base, ".png"));
  QCOMPARE(png.size(), QSize(2 * ancho_grafico, 2 * alto_grafico));
  for (int i = 0; i < 3; ++i) QVERIFY(PixelsNear(png, ColorEtiqueta(i)) > 300);
}

// Drawn once each by the same code, the two files show the same picture: the SVG rendered
// again matches the PNG but for the edges of antialiased lines and letters.
void PlotsTest::pngAndSvgShowTheSame() {
  QTemporaryDir dir;
  const std::pair<const char*, std::function<void(const fs::path&)>> pictures[] = {
      {"attainment", [](const fs::path& b) { GuardarAlcance(b, SampleAttainment()); }},
      {"hv", [](const fs::path& b) { GuardarCajas(b, SampleBoxes()); }},
      {"convergence", [](const fs::path& b) { GuardarConvergencia(b, SampleConvergence()); }},
      {"eafdiff", [](const fs::path& b) { GuardarDiferencias(b, SampleDifferences()); }},
      {"parallel4", [](const fs::path& b) { GuardarParalelas(b, SampleParallel()); }}};
  for (const auto& [name, save] : pictures) {
    const fs::path base = Dir(dir) / name;
    save(base);
    const QImage png = ReadPng(With(base, ".png"));
    QSvgRenderer renderer(QString::fromStdString(With(base, ".svg").string()));
    QVERIFY(renderer.isValid());
    QImage again(png.size(), QImage::Format_RGB32);
    again.fill(Qt::red);
    {
      QPainter p(&again);
      renderer.render(&p, QRectF(QPointF(0, 0), QSizeF(png.size())));
    }
    // Compared by blocks of a few pixels, where the renderers' different antialiasing of
    // edges and letters averages out but a missing line, box or band does not.
    constexpr int block = 6;
    int different = 0, blocks = 0, inked = 0;
    for (int by = 0; by + block <= png.height(); by += block)
      for (int bx = 0; bx + block <= png.width(); bx += block) {
        double sum[2][3] = {};
        for (int y = by; y < by + block; ++y)
          for (int x = bx; x < bx + block; ++x) {
            const QColor a = png.pixelColor(x, y), b = again.pixelColor(x, y);
            if (a != QColor(Qt::white)) ++inked;
            sum[0][0] += a.red(), sum[0][1] += a.green(), sum[0][2] += a.blue();
            sum[1][0] += b.red(), sum[1][1] += b.green(), sum[1][2] += b.blue();
          }
        ++blocks;
        for (int k = 0; k < 3; ++k)
          if (std::abs(sum[0][k] - sum[1][k]) / (block * block) > 48) {
            ++different;
            break;
          }
      }
    QVERIFY2(inked > png.width() * png.height() / 50, name);
    // Identical pictures differ in no block; three missing outlier rings already in seven.
    QVERIFY2(
        different <= 2,
        qPrintable(QString("%1: %2 of %3 blocks differ").arg(name).arg(different).arg(blocks)));
  }
}

// A picture fills the rectangle it is given and nothing else, so a widget or a page of
// several pictures can place it anywhere.
void PlotsTest::drawsOnlyInsideItsFrame() {
  const std::pair<std::function<void(QPainter&, const QRectF&)>, int> pictures[] = {
      {[](QPainter& p, const QRectF& r) { DibujarConvergencia(p, r, SampleConvergence()); }, 3},
      {[](QPainter& p, const QRectF& r) { DibujarDiferencias(p, r, SampleDifferences()); }, 2},
      {[](QPainter& p, const QRectF& r) { DibujarParalelas(p, r, SampleParallel()); }, 3}};
  for (const auto& [draw, labels] : pictures) {
    QImage image(1000, 700, QImage::Format_RGB32);
    image.fill(Qt::red);
    const QRect frame(150, 100, 600, 400);
    {
      QPainter p(&image);
      draw(p, frame);
    }
    for (int y = 0; y < image.height(); y += 3)
      for (int x = 0; x < image.width(); x += 3)
        if (!frame.contains(x, y)) QVERIFY(image.pixelColor(x, y) == QColor(Qt::red));
    QCOMPARE(image.pixelColor(frame.topLeft() + QPoint(2, 2)), QColor(Qt::white));
    QImage inside = image.copy(frame);
    for (int i = 0; i < labels; ++i) QVERIFY(PixelsNear(inside, ColorEtiqueta(i)) > 100);
  }
}

void PlotsTest::awkwardDataDraws() {
  t_grafico_alcance empty_labels{"no runs", {{"A", {}}, {"B", {}}}, "A", {}, {}, {}};
  t_grafico_alcance broken = SampleAttainment();
  broken.medianas[1].puntos = {{nan_, 3}, {inf_, 4}, {5, -inf_}};
  broken.exacto.push_back({inf_, 1});
  broken.peor.clear();
  t_grafico_alcance single{"one point", {{"A", {{50, 70}}}}, "A",
                           {{50, 70}},  {{50, 70}},          {{50, 70}}};
  t_grafico_cajas no_boxes{"nothing", "Hypervolume ratio", "", {}};
  t_grafico_cajas odd_boxes = SampleBoxes();
  odd_boxes.cajas[1].valores = 0;
  odd_boxes.cajas[2] = {"ONE", "+", 1, 1, 1, 1, 1, 1, {nan_, inf_}};
  t_grafico_cajas equal_boxes{"equal",
                              "Hypervolume ratio",
                              "A",
                              {{"A", "", 5, 1, 1, 1, 1, 1, {}}, {"B", "=", 5, 1, 1, 1, 1, 1, {}}}};
  t_grafico_convergencia no_curves{"nothing", "Hypervolume ratio", {}};
  t_grafico_convergencia odd_curves = SampleConvergence();
  odd_curves.curvas[0].mediana.assign(odd_curves.curvas[0].mediana.size(), nan_);
  odd_curves.curvas[0].final = {};
  odd_curves.curvas[1] = {"LONE", {100}, {0.5}, {0.4}, {0.6}, {}};
  odd_curves.curvas[2].mediana[7] = inf_;
  odd_curves.curvas[2].q1.clear();
  t_grafico_convergencia flat{
      "flat", "Hypervolume ratio", {{"A", {10, 20, 30}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {}}}};
  // Runs whose archives were empty until they saved a front: the last step alone; and a step
  // with no quartiles beside one whose median is not finite.
  t_grafico_convergencia only_final{"only the saved fronts",
                                    "Hypervolume ratio",
                                    {{"A", {}, {}, {}, {}, {10, 0.5, 0.4, 0.6}},
                                     {"B", {5, 10}, {0.1, 0.2}, {}, {}, {10, 0.3, nan_, inf_}},
                                     {"C", {5, 10}, {0.1, 0.2}, {}, {}, {10, nan_, 0.1, 0.2}}}};

  t_grafico_diferencias no_differences;
  no_differences.etiqueta = "A";
  no_differences.base = "B";
  t_grafico_diferencias odd_differences = SampleDifferences();
  odd_differences.mediana_etiqueta = {{nan_, 3}, {inf_, 4}, {5, -inf_}};
  odd_differences.peor.clear();
  odd_differences.mas_base.push_back({90, 30, inf_, inf_, 4});
  odd_differences.mas_base.push_back({nan_, 30, 100, 40, 2});

  t_grafico_paralelas no_lines;
  no_lines.series = {{"A", {}}};
  t_grafico_paralelas broken_lines = SampleParallel();
  broken_lines.referencia.push_back({nan_, 1, 1, 1});
  broken_lines.referencia.push_back({1, 1, inf_, 1});
  broken_lines.series[1].puntos = {{1, -inf_, 1, 1}};
  // Every axis a single value, one of them 0.
  t_grafico_paralelas one_line;
  one_line.referencia = {{5, 5, 0, 5}};
  one_line.series = {{"A", {{5, 5, 0, 5}}}};

  const struct {
    const char* name;
    std::function<void(const fs::path&)> save;
    bool no_data;       // "no data" is written somewhere
    int numeric_ticks;  // at least this many different tick texts
  } cases[] = {
      {"attainment, labels without points",
       [&](const fs::path& b) { GuardarAlcance(b, empty_labels); }, true, 4},
      {"attainment, not finite points", [&](const fs::path& b) { GuardarAlcance(b, broken); }, true,
       6},
      {"attainment, a single point", [&](const fs::path& b) { GuardarAlcance(b, single); }, false,
       4},
      {"boxes, none", [&](const fs::path& b) { GuardarCajas(b, no_boxes); }, true, 2},
      {"boxes, empty and single", [&](const fs::path& b) { GuardarCajas(b, odd_boxes); }, true, 3},
      {"boxes, all equal", [&](const fs::path& b) { GuardarCajas(b, equal_boxes); }, false, 3},
      {"convergence, none", [&](const fs::path& b) { GuardarConvergencia(b, no_curves); }, true, 4},
      {"convergence, broken curves", [&](const fs::path& b) { GuardarConvergencia(b, odd_curves); },
       true, 6},
      {"convergence, flat", [&](const fs::path& b) { GuardarConvergencia(b, flat); }, false, 5},
      {"convergence, saved fronts only",
       [&](const fs::path& b) { GuardarConvergencia(b, only_final); }, false, 4},
      {"differences, none",
       [&](const fs::path& b) { GuardarDiferencias(b, no_differences); },
       true, 4},
      {"differences, not finite points and open regions",
       [&](const fs::path& b) { GuardarDiferencias(b, odd_differences); }, false, 6},
      {"parallel, none", [&](const fs::path& b) { GuardarParalelas(b, no_lines); }, true, 4},
      {"parallel, not finite points", [&](const fs::path& b) { GuardarParalelas(b, broken_lines); },
       true, 8},
      {"parallel, a single point", [&](const fs::path& b) { GuardarParalelas(b, one_line); }, false,
       4},
  };
  QTemporaryDir dir;
  int n = 0;
  for (const auto& c : cases) {
    const fs::path base = Dir(dir) / ("case-" + std::to_string(n++));
    try {
      c.save(base);
    } catch (const std::exception& e) {
      QFAIL(qPrintable(QString("%1: %2").arg(c.name, e.what())));
    }
    const SvgDocument svg = ReadSvg(With(base, ".svg"));
    QVERIFY2(AllFinite(svg), c.name);
    const QStringList texts = svg.Texts();
    const bool says_no_data = std::any_of(texts.begin(), texts.end(),
                                          [](const QString& t) { return t.contains("no data"); });
    QVERIFY2(says_no_data == c.no_data, c.name);
    QVERIFY2(int(NumericTexts(svg).size()) >= c.numeric_ticks,
             qPrintable(QString("%1: %2 ticks").arg(c.name).arg(NumericTexts(svg).size())));
    const QImage png = ReadPng(With(base, ".png"));
    QVERIFY2(png.size() == QSize(2 * ancho_grafico, 2 * alto_grafico), c.name);
  }
  // What is finite still shows: the broken attainment's other labels and the broken curves'.
  const SvgDocument b = ReadSvg(Dir(dir) / "case-1.svg");
  QCOMPARE(b.StrokedPaths(ColorEtiqueta(0)), 1);
  QCOMPARE(b.StrokedPaths(ColorEtiqueta(1), true), 0);
  QCOMPARE(b.StrokedPaths(ColorEtiqueta(2), true), 1);
  // Without the worst surface the whole region the best attains is shaded.
  QCOMPARE(b.FilledPaths(ColorEtiqueta(0)), 1);
  QVERIFY(b.Texts().contains("MOACS-LS: no data"));
  const SvgDocument v = ReadSvg(Dir(dir) / "case-7.svg");
  QCOMPARE(v.StrokedPaths(ColorEtiqueta(0)), 0);
  QCOMPARE(v.FilledPaths(ColorEtiqueta(0)), 0);
  QCOMPARE(v.StrokedPaths(ColorEtiqueta(2), true), 1);
  QCOMPARE(v.FilledPaths(ColorEtiqueta(2)), 0);
  // The lone point is a dot.
  QCOMPARE(v.Count([](const SvgElement& e) {
    return (e.name == "circle" || e.name == "ellipse") && e.Get("fill") == ColorEtiqueta(1).name();
  }),
           1);
  // A point with a value not finite is left out, the others drawn: the reference set's lines and
  // the legend's sample, the sample alone for the label without a finite point.
  const SvgDocument l = ReadSvg(Dir(dir) / "case-13.svg");
  const auto polylines = [&](const QColor& colour) {
    return l.Count([&](const SvgElement& e) {
      return e.name == "polyline" && e.Get("stroke") == colour.name();
    });
  };
  QCOMPARE(polylines(QColor(200, 200, 200)), int(SampleParallel().referencia.size()) + 1);
  QCOMPARE(polylines(ColorEtiqueta(1)), 1);
  QCOMPARE(polylines(ColorEtiqueta(0)), int(SampleParallel().series[0].puntos.size()) + 1);
  QVERIFY(l.Texts().contains("MOACS-LS: no data"));
  // A last step is drawn where its median is finite, with or without a line before it.
  const SvgDocument f = ReadSvg(Dir(dir) / "case-9.svg");
  for (int i = 0; i < 3; ++i)
    QCOMPARE(f.Count([&](const SvgElement& e) {
      return e.name == "rect" && e.Get("stroke") == ColorEtiqueta(i).name() &&
             e.Get("fill") == "#ffffff";
    }),
             i < 2 ? 1 : 0);
}

void PlotsTest::unwritableFilesAreNamed() {
  QTemporaryDir dir;
  const fs::path blocker = Dir(dir) / "a-file";
  QFile(QString::fromStdString(blocker.string())).open(QIODevice::WriteOnly);
  const auto message = [](const std::function<void()>& save) -> std::string {
    try {
      save();
    } catch (const std::runtime_error& e) {
      return e.what();
    }
    return "";
  };
  // A folder that cannot be made (a file stands in the way), for root as for anyone.
  const fs::path inside = blocker / "plots" / "hv-x";
  const std::string first = message([&] { GuardarCajas(inside, SampleBoxes()); });
  QVERIFY2(first.find(With(inside, ".svg").string()) != std::string::npos, first.c_str());

  // The PNG's name taken by a folder: the SVG is written, the PNG is refused by name, and no
  // temporary file is left behind.
  const fs::path base = Dir(dir) / "convergence-x";
  fs::create_directory(With(base, ".png"));
  const std::string second = message([&] { GuardarConvergencia(base, SampleConvergence()); });
  QVERIFY2(second.find(With(base, ".png").string()) != std::string::npos, second.c_str());
  QVERIFY(fs::is_regular_file(With(base, ".svg")));
  std::set<std::string> left;
  for (const auto& entry : fs::directory_iterator(Dir(dir))) left.insert(entry.path().filename());
  QCOMPARE(left, (std::set<std::string>{"a-file", "convergence-x.png", "convergence-x.svg"}));
}

namespace {

using t_guardar = std::function<void(const fs::path&, const t_formato_grafico&)>;
const std::pair<const char*, t_guardar> every_picture[] = {
    {"attainment", [](const fs::path& b,
                      const t_formato_grafico& f) { GuardarAlcance(b, SampleAttainment(), f); }},
    {"hv",
     [](const fs::path& b, const t_formato_grafico& f) { GuardarCajas(b, SampleBoxes(), f); }},
    {"convergence", [](const fs::path& b, const t_formato_grafico& f) {
       GuardarConvergencia(b, SampleConvergence(), f);
     }},
    {"eafdiff", [](const fs::path& b, const t_formato_grafico& f) {
       GuardarDiferencias(b, SampleDifferences(), f);
     }},
    {"parallel4", [](const fs::path& b, const t_formato_grafico& f) {
       GuardarParalelas(b, SampleParallel(), f);
     }}};

// The sample labels a picture names: the differences compare the first two.
bool Names(const char* picture, const char* label) {
  return std::string(picture) != "eafdiff" || label != sample_labels[2];
}

}  // namespace

// Each picture is also a one-page PDF at a paper's width in points, its height in the picture's
// proportions, drawn as vectors (no image in it) with its text in embedded fonts, so it reads
// back as text.
void PlotsTest::pdfIsVectorAtPaperSizeWithFontsEmbedded() {
  QTemporaryDir dir;
  const std::pair<double, const char*> widths[] = {{ancho_columna_pdf, "252 x 168 pts"},
                                                   {ancho_pagina_pdf, "504 x 336 pts"}};
  for (const auto& [name, save] : every_picture)
    for (const auto& [width, size] : widths) {
      t_formato_grafico formato;
      formato.ancho_pdf = width;
      const fs::path base = Dir(dir) / (name + std::to_string(int(width)));
      save(base, formato);
      const fs::path pdf = With(base, ".pdf");
      const QString what = QString("%1 at %2 pt").arg(name).arg(width);
      QVERIFY2(PdfInfo(pdf, "PDF version").size() > 0, qPrintable(what));
      QCOMPARE(PdfInfo(pdf, "Pages"), QString("1"));
      QCOMPARE(PdfInfo(pdf, "Page size"), QString(size));
      const auto fonts = PdfFonts(pdf);
      QVERIFY2(!fonts.empty(), qPrintable(what));
      for (const auto& [embedded, font] : fonts)
        QVERIFY2(embedded == "yes" && font.contains("Liberation"), qPrintable(what + ": " + font));
      // pdfimages lists its two header lines and nothing else.
      QCOMPARE(Poppler("pdfimages", {"-list"}, pdf).split('\n', Qt::SkipEmptyParts).size(), 2);
      const QString text = Poppler("pdftotext", {}, pdf, {"-"});
      for (const char* label : sample_labels)
        if (Names(name, label)) QVERIFY2(text.contains(label), qPrintable(what + ": " + label));
    }
}

// Titled, a picture shows its title over the frame and names itself by it in the SVG and the
// PDF; untitled (the page and a paper's caption carry it) its title is nowhere in either, and
// the frame takes the room.
void PlotsTest::titlesOnlyWhenAsked() {
  QTemporaryDir dir;
  const std::string titles[] = {SampleAttainment().titulo, SampleBoxes().titulo,
                                SampleConvergence().titulo, SampleDifferences().titulo,
                                SampleParallel().titulo};
  for (std::size_t i = 0; i < std::size(every_picture); ++i) {
    const QString title = QString::fromStdString(titles[i]);
    QVERIFY(!title.isEmpty());
    for (const bool titled : {true, false}) {
      t_formato_grafico formato;
      formato.titulo = titled;
      const fs::path base =
          Dir(dir) / (std::string(every_picture[i].first) + (titled ? "-titled" : "-plain"));
      every_picture[i].second(base, formato);
      const QString what = QString("%1, titled %2").arg(every_picture[i].first).arg(titled);
      const SvgDocument svg = ReadSvg(With(base, ".svg"));
      QVERIFY2(svg.Texts().contains(title) == titled, qPrintable(what));
      QCOMPARE(svg.title, titled ? title : QString());
      QVERIFY2(!svg.description.isEmpty(), qPrintable(what));
      const fs::path pdf = With(base, ".pdf");
      QCOMPARE(PdfInfo(pdf, "Title"), titled ? title : QString());
      QVERIFY2(Poppler("pdftotext", {"-raw"}, pdf, {"-"}).contains(title) == titled,
               qPrintable(what));
    }
  }
}

// Maximal runs of labels in rank order closer than the difference, whatever order the labels
// come in.
void PlotsTest::criticalDifferenceGroups() {
  using Groups = std::vector<std::vector<std::size_t>>;
  const struct {
    const char* name;
    std::vector<double> ranks;
    double difference;
    Groups groups;
  } cases[] = {
      {"two groups", {1.2, 2.0, 3.5, 3.8}, 1.0, {{0, 1}, {2, 3}}},
      {"labels unordered", {3.8, 1.2, 3.5, 2.0}, 1.0, {{1, 3}, {2, 0}}},
      {"overlapping groups", {1, 1.5, 2, 2.5}, 1.0, {{0, 1}, {1, 2}, {2, 3}}},
      {"a difference of exactly CD tells apart", {1, 2, 3}, 1.0, {}},
      {"one group of all", {1, 2, 3}, 5.0, {{0, 1, 2}}},
      {"a group within another is left out", {1, 1.1, 1.2, 2.05}, 1.0, {{0, 1, 2}, {1, 2, 3}}},
      {"ranks not finite belong to none", {1, nan_, 1.5}, 1.0, {{0, 2}}},
      {"no difference", {1, 1.5}, nan_, {}},
  };
  for (const auto& c : cases)
    QVERIFY2(GruposSinDiferencia(c.ranks, c.difference) == c.groups, c.name);
}

// Each label named, the CD bar as long as the difference in the axis's units, a bar per group,
// the best rank on the left, black only; a valid PDF with the names; a lone label draws as
// "no data".
void PlotsTest::criticalDifferenceDiagram() {
  QTemporaryDir dir;
  const fs::path base = Dir(dir) / "cd-hv_ratio";
  t_grafico_rangos g;
  g.indicador = "hv_ratio";
  g.etiquetas = {"GORV-RD", "BiAnt", "MOACS", "GREEDY"};
  g.rangos = {3.8, 1.2, 2.0, 3.5};
  g.diferencia_critica = 1.0;
  GuardarRangos(base, g);
  const SvgDocument svg = ReadSvg(With(base, ".svg"));
  const QStringList texts = svg.Texts();
  for (const std::string& label : g.etiquetas) QVERIFY(texts.contains(QString::fromStdString(label)));
  for (const char* t : {"CD = 1.00", "1.20", "2.00", "3.50", "3.80", "1", "4"})
    QVERIFY2(texts.contains(t), t);

  std::vector<QRectF> bars;
  for (const auto& e : svg.elements)
    if (e.name == "rect" && e.Get("fill") == "#000000")
      bars.emplace_back(e.Get("x").toDouble(), e.Get("y").toDouble(), e.Get("width").toDouble(),
                        e.Get("height").toDouble());
  QCOMPARE(bars.size(), std::size_t(2));
  std::sort(bars.begin(), bars.end(), [](const QRectF& a, const QRectF& b) { return a.x() < b.x(); });
  // {BiAnt, MOACS} from 1.2 to 2.0 on the left, {GREEDY, GORV-RD} from 3.5 to 3.8: the pixels
  // of a rank from their starts, which both widths must agree with.
  const double unit = (bars[1].left() - bars[0].left()) / (3.5 - 1.2);
  QVERIFY(unit > 50);
  QVERIFY(std::abs(bars[0].width() - 0.8 * unit) < 1);
  QVERIFY(std::abs(bars[1].width() - 0.3 * unit) < 1);
  QVERIFY(bars[0].top() != bars[1].top());

  // The CD interval is the picture's only path: its ends' distance is CD ranks.
  std::vector<double> xs;
  const QRegularExpression pair(R"((-?[0-9.]+)[ ,](-?[0-9.]+))");
  int paths = 0;
  for (const auto& e : svg.elements) {
    if (e.name != "path") continue;
    ++paths;
    QCOMPARE(e.Get("stroke"), QString("#000000"));
    for (auto m = pair.globalMatch(e.Get("d")); m.hasNext();) xs.push_back(m.next().captured(1).toDouble());
  }
  QCOMPARE(paths, 1);
  QVERIFY(!xs.empty());
  const auto [lo, hi] = std::minmax_element(xs.begin(), xs.end());
  QVERIFY2(std::abs(*hi - *lo - 1.0 * unit) < 1, qPrintable(QString::number(*hi - *lo)));
  // It starts at rank 1, left of the first group's start at 1.2.
  QVERIFY(std::abs(bars[0].left() - *lo - 0.2 * unit) < 1);

  // Readable without colour: every line and fill black or white.
  for (const auto& e : svg.elements)
    for (const char* key : {"stroke", "fill"}) {
      const QString v = e.Get(key);
      QVERIFY2(v.isEmpty() || v == "none" || v == "black" || v == "#000000" || v == "#ffffff",
               qPrintable(e.name + " " + key + " " + v));
    }

  const fs::path pdf = With(base, ".pdf");
  QCOMPARE(PdfInfo(pdf, "Pages"), QString("1"));
  QVERIFY(PdfInfo(pdf, "Page size").startsWith("252 x 168 pts"));
  const QString text = Poppler("pdftotext", {}, pdf, {"-"});
  for (const std::string& label : g.etiquetas) QVERIFY(text.contains(QString::fromStdString(label)));
  QVERIFY(text.contains("CD = 1.00"));

  t_grafico_rangos alone;
  alone.etiquetas = {"GORV-RD"};
  alone.rangos = {1};
  GuardarRangos(Dir(dir) / "alone", alone);
  const SvgDocument lone = ReadSvg(Dir(dir) / "alone.svg");
  QVERIFY(lone.Texts().contains("no data"));
  QVERIFY(AllFinite(lone));
}

QTEST_MAIN(PlotsTest)
void PlotsTest::labelsPartWithoutColour() {
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 12; ++i) seen.insert({int(TrazoEtiqueta(i)), int(MarcadorEtiqueta(i))});
  QCOMPARE(seen.size(), std::size_t(12));
}

namespace {

QRectF RectOf(const SvgElement& e) {
  return QRectF(e.Get("x").toDouble(), e.Get("y").toDouble(), e.Get("width").toDouble(),
                e.Get("height").toDouble());
}

}  // namespace

void PlotsTest::legendsStayOutsideTheFrame() {
  QTemporaryDir dir;
  t_grafico_alcance many = SampleAttainment();
  for (int i = 0; i < 6; ++i) many.medianas.push_back({"EXTRA-LABEL-" + std::to_string(i), {{1, 2}}});
  const std::vector<std::pair<std::string, std::function<void(const fs::path&)>>> cases = {
      {"attainment", [](const fs::path& b) { GuardarAlcance(b, SampleAttainment()); }},
      {"attainment, many labels", [&](const fs::path& b) { GuardarAlcance(b, many); }},
      {"convergence", [](const fs::path& b) { GuardarConvergencia(b, SampleConvergence()); }},
      {"eafdiff", [](const fs::path& b) { GuardarDiferencias(b, SampleDifferences()); }},
      {"parallel4", [](const fs::path& b) { GuardarParalelas(b, SampleParallel()); }}};
  for (const auto& [name, save] : cases) {
    const fs::path base = Dir(dir) / "legend";
    save(base);
    const SvgDocument svg = ReadSvg(With(base, ".svg"));
    std::vector<QRectF> legends, frames;
    for (const auto& e : svg.elements) {
      if (e.name != "rect") continue;
      if (e.Get("stroke") == QColor(175, 175, 175).name()) legends.push_back(RectOf(e));
      if (e.Get("stroke") == QColor(60, 60, 60).name() && e.Get("fill") == "none")
        frames.push_back(RectOf(e));
    }
    // The differences have two panels, and the shades' legend over the lines'.
    const std::size_t panels = name == "eafdiff" ? 2 : 1;
    QVERIFY2(legends.size() == panels && frames.size() >= panels, name.c_str());
    for (const QRectF& legend : legends)
      for (const QRectF& frame : frames) QVERIFY2(!legend.intersects(frame), name.c_str());
    if (panels == 2) QVERIFY(!legends[0].intersects(legends[1]));
  }
}

void PlotsTest::equalStaircasesBothShow() {
  t_grafico_alcance g;
  g.medianas = {{"A", {{1, 9}, {3, 5}, {6, 2}}}, {"B", {{1, 9}, {3, 5}, {6, 2}}}};
  const QImage png = QImage::fromData(QByteArray::fromStdString(AlcanceEnMemoria(g).png));
  for (int i = 0; i < 2; ++i)
    QVERIFY2(PixelsNear(png, ColorEtiqueta(i)) > 300, qPrintable(QString("label %1").arg(i)));
}

void PlotsTest::boxesShowEachRun() {
  t_grafico_cajas g = SampleBoxes();
  for (std::size_t b = 0; b < g.cajas.size(); ++b) {
    g.cajas[b].corridas.clear();
    for (int k = 0; k < 10 + int(b); ++k) g.cajas[b].corridas.push_back(g.cajas[b].q1 + 0.001 * k);
    g.cajas[b].valores = int(g.cajas[b].corridas.size());
  }
  QTemporaryDir dir;
  const fs::path base = Dir(dir) / "runs";
  GuardarCajas(base, g);
  const SvgDocument svg = ReadSvg(With(base, ".svg"));
  for (std::size_t b = 0; b < g.cajas.size(); ++b) {
    const QString fill = ColorEtiqueta(int(b)).darker(115).name();
    QCOMPARE(svg.Count([&](const SvgElement& e) { return e.name == "path" && e.Get("fill") == fill; }),
             int(g.cajas[b].corridas.size()));
    QVERIFY(svg.Texts().contains(QString("n = %1").arg(g.cajas[b].valores)) ||
            svg.Texts().contains(QString("baseline, n = %1").arg(g.cajas[b].valores)));
  }
  // The same runs, the same picture.
  QCOMPARE(CajasEnMemoria(g).svg, CajasEnMemoria(g).svg);
}

#include "test_graficos.moc"

// Each label's regions shade its own panel only, darker the greater the difference; each panel
// names its label and shows its median, both the best and worst of all runs; the y texts are
// the left panel's alone.
void PlotsTest::differencesShowEachSideInItsPanel() {
  const auto mean_grey = [](const QImage& image, int from_x, int to_x) {
    double sum = 0;
    int n = 0;
    // The panels' part: the legends below are the same in every picture anyway.
    for (int y = 0; y < image.height() * 7 / 10; y += 2)
      for (int x = from_x; x < to_x; x += 2, ++n) sum += qGray(image.pixel(x, y));
    return sum / n;
  };
  for (const bool label_side : {true, false}) {
    std::vector<double> own, other;
    for (int level = 0; level < niveles_diferencia; ++level) {
      t_grafico_diferencias g = SampleDifferences();
      auto& shown = label_side ? g.mas_etiqueta : g.mas_base;
      (label_side ? g.mas_base : g.mas_etiqueta).clear();
      for (t_region_diferencia& r : shown) r.nivel = level;
      const QImage png = QImage::fromData(QByteArray::fromStdString(DiferenciasEnMemoria(g).png));
      const int half = png.width() / 2;
      own.push_back(mean_grey(png, label_side ? 0 : half, label_side ? half : png.width()));
      other.push_back(mean_grey(png, label_side ? half : 0, label_side ? png.width() : half));
    }
    for (int level = 1; level < niveles_diferencia; ++level) {
      QVERIFY2(own[level] < own[level - 1] - 0.2, qPrintable(QString("level %1").arg(level)));
      QCOMPARE(other[level], other[0]);
    }
  }

  QTemporaryDir dir;
  const fs::path base = Dir(dir) / "eafdiff";
  GuardarDiferencias(base, SampleDifferences());
  const SvgDocument svg = ReadSvg(With(base, ".svg"));
  const QStringList texts = svg.Texts();
  for (const char* t : {"GORV-RT attains more often", "MOACS-LS attains more often", "[0.0, 0.2)",
                        "[0.4, 0.6)", "[0.8, 1.0]", "Best and worst of all runs", "GORV-RT median",
                        "MOACS-LS (baseline) median"})
    QVERIFY2(texts.contains(t), t);
  QCOMPARE(texts.count("Health Cost"), 1);
  QCOMPARE(texts.count("Resources Cost"), 2);
  // The best and worst surfaces in each panel; each median in its own.
  QCOMPARE(svg.StrokedPaths(Qt::black), 4);
  for (int i = 0; i < 2; ++i)
    QCOMPARE(svg.StrokedPaths(ColorEtiqueta(i), TrazoEtiqueta(i) != Qt::SolidLine), 1);
  QVERIFY(svg.description.contains("GORV-RT") && svg.description.contains("MOACS-LS"));
}

namespace {

// The points of an SVG polyline.
std::vector<QPointF> PointsOf(const SvgElement& e) {
  std::vector<QPointF> points;
  for (const QString& pair : e.Get("points").split(' ', Qt::SkipEmptyParts))
    points.emplace_back(pair.section(',', 0, 0).toDouble(), pair.section(',', 1, 1).toDouble());
  return points;
}

}  // namespace

// Each axis named under it with its own range at its ends; each point a line crossing the
// axes at its values, the reference set's grey, each label's in its colour with a marker at each
// crossing; a point not finite left out.
void PlotsTest::parallelShowsEachPointOnItsAxes() {
  t_grafico_paralelas g;
  g.titulo = "four";
  // Ranges [120, 480], [2.5, 9.5], [0, 0.6] and [10, 40].
  g.referencia = {{120, 9.5, 0.6, 10}, {480, 2.5, 0, 25}, {300, 5, 0.3, 40}, {200, 7, nan_, 20}};
  g.series = {{"A", {{150, 8, 0.5, 15}, {400, 3, 0.1, 30}}},
              {"B", {{300, 5, 0.3, 40}}},
              {"C", {{inf_, 1, 1, 1}}}};
  QTemporaryDir dir;
  const fs::path base = Dir(dir) / "parallel4";
  GuardarParalelas(base, g);
  const SvgDocument svg = ReadSvg(With(base, ".svg"));
  const QStringList texts = svg.Texts();
  for (const char* axis : {"Resources", "Distance", "Health", "Visibility"})
    QCOMPARE(texts.count(axis), 1);
  QCOMPARE(texts.count("Lower is better on every axis"), 1);
  for (const char* label : {"A", "B", "C: no data", "Reference set (union of runs)"})
    QVERIFY2(texts.contains(label), label);
  QVERIFY(svg.description.contains("A, B, C"));

  QRectF frame;
  for (const auto& e : svg.elements)
    if (e.name == "rect" && e.Get("stroke") == QColor(60, 60, 60).name() && e.Get("fill") == "none")
      frame = RectOf(e);
  QVERIFY(frame.width() > 300 && frame.height() > 200);
  const auto axis_x = [&](int k) { return frame.left() + k * frame.width() / 3; };

  // Each axis's ends written left of it, between it and the axis before, the least at the
  // frame's bottom and the greatest at its top.
  const char* const ends[4][2] = {{"120", "480"}, {"2.5", "9.5"}, {"0", "0.6"}, {"10", "40"}};
  for (int k = 0; k < 4; ++k)
    for (int top = 0; top < 2; ++top) {
      const QString what = QString("axis %1, %2").arg(k).arg(ends[k][top]);
      const auto text = std::find_if(svg.elements.begin(), svg.elements.end(), [&](const auto& e) {
        return e.name == "text" && e.text == ends[k][top] && e.Get("x").toDouble() < axis_x(k) &&
               (k == 0 || e.Get("x").toDouble() > axis_x(k - 1));
      });
      QVERIFY2(text != svg.elements.end(), qPrintable(what));
      const double y = text->Get("y").toDouble();
      QVERIFY2(std::abs(y - (top ? frame.top() : frame.bottom())) < 10, qPrintable(what));
    }

  // The three finite reference points as grey lines, and the legend's sample (a line of two
  // points); each crosses the axes where its values lie on them.
  std::vector<std::vector<QPointF>> grey;
  for (const auto& e : svg.elements)
    if (e.name == "polyline" && e.Get("stroke") == QColor(200, 200, 200).name())
      grey.push_back(PointsOf(e));
  QCOMPARE(grey.size(), std::size_t(4));
  const double fractions[3][4] = {{0, 1, 1, 0}, {1, 0, 0, 0.5}, {0.5, 2.5 / 7, 0.5, 1}};
  for (int i = 0; i < 3; ++i) {
    QCOMPARE(grey[i].size(), std::size_t(4));
    for (int k = 0; k < 4; ++k) {
      QVERIFY(std::abs(grey[i][k].x() - axis_x(k)) < 1);
      QVERIFY2(std::abs(grey[i][k].y() - (frame.bottom() - fractions[i][k] * frame.height())) < 1,
               qPrintable(QString("point %1, axis %2").arg(i).arg(k)));
    }
  }
  QCOMPARE(grey[3].size(), std::size_t(2));

  // Each label's lines in its colour over the grey ones, a marker at each of their crossings;
  // the label without a finite point has its legend's sample alone.
  const auto index_of = [&](const std::function<bool(const SvgElement&)>& match) {
    return int(std::find_if(svg.elements.begin(), svg.elements.end(), match) - svg.elements.begin());
  };
  const int last_grey = index_of([&](const SvgElement& e) {
    return e.name == "polyline" && e.Get("stroke") == QColor(200, 200, 200).name() &&
           PointsOf(e) == grey[2];
  });
  const QImage png = ReadPng(With(base, ".png"));
  for (int i = 0; i < 3; ++i) {
    const QString colour = ColorEtiqueta(i).name();
    const int lines = int(g.series[i].puntos.size()) * (i < 2);
    QCOMPARE(svg.Count([&](const SvgElement& e) {
      return e.name == "polyline" && e.Get("stroke") == colour;
    }),
             lines + 1);
    QCOMPARE(svg.Count([&](const SvgElement& e) { return e.name == "path" && e.Get("fill") == colour; }),
             4 * lines + 1);
    const int first = index_of([&](const SvgElement& e) {
      return e.name == "polyline" && e.Get("stroke") == colour && PointsOf(e).size() == 4;
    });
    if (lines) QVERIFY(first > last_grey);
    if (lines) QVERIFY2(PixelsNear(png, ColorEtiqueta(i)) > 300, qPrintable(colour));
  }
}
