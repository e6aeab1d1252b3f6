// The pictures' files: one drawing into an SVG document, a PNG image and a PDF document, made in
// memory and saved by the safe writer, so a reader never meets half a picture and a failure says
// why.
#include <QBuffer>
#include <QGuiApplication>
#include <QHashSeed>
#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QSvgGenerator>
#include <stdexcept>
#include <system_error>

#include "dibujo.h"
#include "fichero_seguro.h"

namespace {

// Appends to the name rather than replacing an extension, so a base of map.v2 becomes map.v2.svg.
std::filesystem::path Con(const std::filesystem::path& base, const char* extension) {
  std::filesystem::path ruta = base;
  ruta += extension;
  return ruta;
}

[[noreturn]] void Fallo(const std::filesystem::path& ruta, const std::string& motivo) {
  throw std::runtime_error("cannot write " + ruta.string() + ": " + motivo);
}

// The overloads build the sentence stored in the SVG as its description, chosen by the picture's
// type. The first label follows a space and later ones a comma, as in "of A, B."
std::string Descripcion(const t_grafico_alcance& g) {
  std::string d =
      "Median summary attainment surfaces (Resources Cost against Health Cost, both "
      "minimised) of";
  for (std::size_t i = 0; i < g.medianas.size(); ++i)
    d += (i ? ", " : " ") + g.medianas[i].etiqueta;
  if (!g.base.empty()) d += "; the best and worst surfaces of " + g.base + " shaded between";
  if (!g.exacto.empty()) d += "; the exact front's points";
  return d + ".";
}

std::string Descripcion(const t_grafico_cajas& g) {
  std::string d =
      "Boxplots of the " + g.eje + " (median, quartiles, whiskers at 1.5 IQR, " + "outliers) of";
  for (std::size_t i = 0; i < g.cajas.size(); ++i) d += (i ? ", " : " ") + g.cajas[i].etiqueta;
  if (!g.base.empty()) d += "; rank-sum test marks against " + g.base;
  return d + ".";
}

std::string Descripcion(const t_grafico_convergencia& g) {
  std::string d = "Median " + g.eje + " over the iterations, with the interquartile band, of";
  for (std::size_t i = 0; i < g.curvas.size(); ++i) d += (i ? ", " : " ") + g.curvas[i].etiqueta;
  for (const t_curva& c : g.curvas)
    if (std::isfinite(c.final.iteracion) && std::isfinite(c.final.mediana))
      return d + "; each ends on its saved fronts' median and quartiles, after refinement.";
  return d + ".";
}

std::string Descripcion(const t_grafico_rangos& g) {
  std::string d = "Average ranks over the maps (1 = best) of the " + g.indicador + " of";
  for (std::size_t i = 0; i < g.etiquetas.size(); ++i) d += (i ? ", " : " ") + g.etiquetas[i];
  return d + "; labels whose ranks differ by less than Nemenyi's critical difference, drawn "
             "above the axis, are joined by a bar.";
}

std::string Descripcion(const t_grafico_diferencias& g) {
  return "Differences of the empirical attainment functions of " + g.etiqueta + " and " + g.base +
         " (Resources Cost against Health Cost, both minimised): on the left where " + g.etiqueta +
         " attains the points in a greater fraction of its runs, on the right where " + g.base +
         " does, shaded by the difference in fifths; the best and worst surfaces of all their runs "
         "and each panel's median surface as lines.";
}

std::string Descripcion(const t_grafico_paralelas& g) {
  std::string d = "Parallel coordinates of the four objectives (";
  for (std::size_t i = 0; i < g.ejes.size(); ++i) d += (i ? ", " : "") + g.ejes[i];
  d += "; each axis spans its own range, lower is better): the reference set's points (the "
       "non-dominated union of every run) as grey lines";
  if (!g.series.empty()) d += ", and the median-hypervolume run of";
  for (std::size_t i = 0; i < g.series.size(); ++i) d += (i ? ", " : " ") + g.series[i].etiqueta;
  return d + ".";
}

// The writer keeps its fonts in a hash and writes them in the hash's order: under a fixed seed
// one picture makes the same bytes in every run of the program. Other hashes made meanwhile
// merely get the fixed seed too.
struct t_semilla_fija {
  t_semilla_fija() { QHashSeed::setDeterministicGlobalSeed(); }
  ~t_semilla_fija() { QHashSeed::resetRandomGlobalSeed(); }
};

// The writer dates the document, so a report made again would differ in it: the entry becomes
// a comment of its length, which keeps every offset the document's table of objects gives.
void SinFecha(QByteArray& pdf) {
  const QByteArray entrada = "/CreationDate (";
  const qsizetype desde = pdf.indexOf(entrada);
  if (desde < 0) return;
  const qsizetype hasta = pdf.indexOf(')', desde);
  if (hasta < 0 || hasta + 1 >= pdf.size() || pdf[hasta + 1] != '\n') return;
  pdf[desde] = '%';
  for (qsizetype i = desde + 1; i <= hasta; ++i) pdf[i] = ' ';
}

}  // namespace

t_grafico_en_memoria GraficoEnMemoria(
    const t_formato_grafico& formato, const std::string& titulo, const std::string& descripcion,
    const std::function<void(QPainter&, const QRectF&)>& dibujar) {
  const auto fallo = [&](const std::string& motivo) {
    return std::runtime_error("cannot draw '" + titulo + "': " + motivo);
  };
  // Text needs the fonts, and the fonts a QGuiApplication.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw fallo("the program has no QGuiApplication to draw text with");
  const QSize tamano(formato.ancho, formato.alto);
  if (tamano.width() < 1 || tamano.height() < 1) throw fallo("the picture has no pixels");
  // Whole points, as a page size is kept.
  const QSize papel(int(std::lround(formato.ancho_pdf)),
                    int(std::lround(formato.ancho_pdf * tamano.height() / tamano.width())));
  if (papel.width() < 1 || papel.height() < 1) throw fallo("the PDF page has no size");
  const QRectF marco(QPointF(0, 0), QSizeF(tamano));
  const QString titulo_documento = formato.titulo ? QString::fromStdString(titulo) : QString();

  QByteArray documento;
  {
    QBuffer salida(&documento);
    salida.open(QIODevice::WriteOnly);
    QSvgGenerator generador;
    generador.setOutputDevice(&salida);
    generador.setSize(tamano);
    generador.setViewBox(marco);
    // At 96 dots per inch the SVG's units are the PNG's logical pixels, fonts included.
    generador.setResolution(96);
    generador.setTitle(titulo_documento);
    generador.setDescription(QString::fromStdString(descripcion));
    QPainter p;
    if (!p.begin(&generador)) throw fallo("the SVG document could not be started");
    dibujar(p, marco);
    p.end();
  }

  // Twice the pixels each way, drawn at the same logical size: 192 dots per inch, so a viewer
  // shows it as large as the SVG.
  QImage imagen(tamano * 2, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  imagen.setDevicePixelRatio(2);
  imagen.setDotsPerMeterX(2 * 3780);
  imagen.setDotsPerMeterY(2 * 3780);
  {
    QPainter p(&imagen);
    dibujar(p, marco);
  }
  QByteArray pixeles;
  {
    QBuffer salida(&pixeles);
    salida.open(QIODevice::WriteOnly);
    if (!imagen.save(&salida, "PNG")) throw fallo("the image could not be encoded as PNG");
  }

  // At 72 dots per inch a unit is a point: the picture is drawn at its printed size, so its
  // fonts keep their sizes in points; the writer embeds them.
  QByteArray pdf;
  {
    const t_semilla_fija semilla;
    QBuffer salida(&pdf);
    salida.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&salida);
    escritor.setResolution(72);
    escritor.setPageSize(
        QPageSize(QSizeF(papel), QPageSize::Point, QString(), QPageSize::ExactMatch));
    escritor.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Point);
    escritor.setTitle(titulo_documento);
    escritor.setCreator("gorv");
    QPainter p;
    if (!p.begin(&escritor)) throw fallo("the PDF document could not be started");
    dibujar(p, QRectF(QPointF(0, 0), QSizeF(papel)));
    if (!p.end()) throw fallo("the PDF document could not be finished");
  }
  SinFecha(pdf);
  return {documento.toStdString(), pixeles.toStdString(), pdf.toStdString()};
}

namespace {

// The picture as drawn: without its title when the format leaves titles out.
template <class Grafico>
Grafico Dibujado(const Grafico& g, const t_formato_grafico& formato) {
  Grafico copia = g;
  if (!formato.titulo) copia.titulo.clear();
  return copia;
}

}  // namespace

t_grafico_en_memoria AlcanceEnMemoria(const t_grafico_alcance& g, const t_formato_grafico& f) {
  const t_grafico_alcance d = Dibujado(g, f);
  return GraficoEnMemoria(f, g.titulo.empty() ? "Attainment surfaces" : g.titulo, Descripcion(g),
                          [&d](QPainter& p, const QRectF& marco) { DibujarAlcance(p, marco, d); });
}

t_grafico_en_memoria CajasEnMemoria(const t_grafico_cajas& g, const t_formato_grafico& f) {
  const t_grafico_cajas d = Dibujado(g, f);
  return GraficoEnMemoria(f, g.titulo.empty() ? g.eje : g.titulo, Descripcion(g),
                          [&d](QPainter& p, const QRectF& marco) { DibujarCajas(p, marco, d); });
}

t_grafico_en_memoria ConvergenciaEnMemoria(const t_grafico_convergencia& g,
                                           const t_formato_grafico& f) {
  const t_grafico_convergencia d = Dibujado(g, f);
  return GraficoEnMemoria(
      f, g.titulo.empty() ? "Convergence" : g.titulo, Descripcion(g),
      [&d](QPainter& p, const QRectF& marco) { DibujarConvergencia(p, marco, d); });
}

t_grafico_en_memoria RangosEnMemoria(const t_grafico_rangos& g, const t_formato_grafico& f) {
  const t_grafico_rangos d = Dibujado(g, f);
  return GraficoEnMemoria(f, g.titulo.empty() ? "Critical difference" : g.titulo, Descripcion(g),
                          [&d](QPainter& p, const QRectF& marco) { DibujarRangos(p, marco, d); });
}

t_grafico_en_memoria DiferenciasEnMemoria(const t_grafico_diferencias& g,
                                          const t_formato_grafico& f) {
  const t_grafico_diferencias d = Dibujado(g, f);
  return GraficoEnMemoria(
      f, g.titulo.empty() ? "Attainment differences" : g.titulo, Descripcion(g),
      [&d](QPainter& p, const QRectF& marco) { DibujarDiferencias(p, marco, d); });
}

t_grafico_en_memoria ParalelasEnMemoria(const t_grafico_paralelas& g, const t_formato_grafico& f) {
  const t_grafico_paralelas d = Dibujado(g, f);
  return GraficoEnMemoria(
      f, g.titulo.empty() ? "Parallel coordinates" : g.titulo, Descripcion(g),
      [&d](QPainter& p, const QRectF& marco) { DibujarParalelas(p, marco, d); });
}

namespace {

void Guardar(const std::filesystem::path& base, const t_grafico_en_memoria& grafico) {
  if (base.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(base.parent_path(), error);
    if (error) Fallo(Con(base, ".svg"), error.message());
  }
  GuardarFichero(Con(base, ".svg"), grafico.svg);
  GuardarFichero(Con(base, ".png"), grafico.png);
  GuardarFichero(Con(base, ".pdf"), grafico.pdf);
}

}  // namespace

void GuardarAlcance(const std::filesystem::path& base, const t_grafico_alcance& g,
                    const t_formato_grafico& formato) {
  Guardar(base, AlcanceEnMemoria(g, formato));
}

void GuardarCajas(const std::filesystem::path& base, const t_grafico_cajas& g,
                  const t_formato_grafico& formato) {
  Guardar(base, CajasEnMemoria(g, formato));
}

void GuardarConvergencia(const std::filesystem::path& base, const t_grafico_convergencia& g,
                         const t_formato_grafico& formato) {
  Guardar(base, ConvergenciaEnMemoria(g, formato));
}

void GuardarRangos(const std::filesystem::path& base, const t_grafico_rangos& g,
                   const t_formato_grafico& formato) {
  Guardar(base, RangosEnMemoria(g, formato));
}

void GuardarDiferencias(const std::filesystem::path& base, const t_grafico_diferencias& g,
                        const t_formato_grafico& formato) {
  Guardar(base, DiferenciasEnMemoria(g, formato));
}

void GuardarParalelas(const std::filesystem::path& base, const t_grafico_paralelas& g,
                      const t_formato_grafico& formato) {
  Guardar(base, ParalelasEnMemoria(g, formato));
}
