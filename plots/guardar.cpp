// The pictures' files: one drawing into an SVG document and a PNG image, each written whole
// under a temporary name and renamed, so a reader never meets half a picture.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QSaveFile>
#include <QSvgGenerator>
#include <stdexcept>
#include <system_error>

#include "dibujo.h"

namespace {

std::filesystem::path Con(const std::filesystem::path& base, const char* extension) {
  std::filesystem::path ruta = base;
  ruta += extension;
  return ruta;
}

[[noreturn]] void Fallo(const std::filesystem::path& ruta, const std::string& motivo) {
  throw std::runtime_error("cannot write " + ruta.string() + ": " + motivo);
}

void Escribir(const std::filesystem::path& ruta, const QByteArray& bytes) {
  QSaveFile fichero(QString::fromStdString(ruta.string()));
  if (!fichero.open(QIODevice::WriteOnly)) Fallo(ruta, fichero.errorString().toStdString());
  if (fichero.write(bytes) != bytes.size()) {
    const std::string motivo = fichero.errorString().toStdString();
    fichero.cancelWriting();
    Fallo(ruta, motivo);
  }
  if (!fichero.commit()) Fallo(ruta, fichero.errorString().toStdString());
}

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

}  // namespace

void GuardarGrafico(const std::filesystem::path& base, QSize tamano, const std::string& titulo,
                    const std::string& descripcion,
                    const std::function<void(QPainter&, const QRectF&)>& dibujar) {
  const std::filesystem::path svg = Con(base, ".svg"), png = Con(base, ".png");
  // Text needs the fonts, and the fonts a QGuiApplication.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw std::runtime_error("cannot draw " + svg.string() +
                             ": the program has no QGuiApplication to draw text with");
  if (tamano.width() < 1 || tamano.height() < 1) Fallo(svg, "the picture has no pixels");
  if (base.has_parent_path()) {
    std::error_code error;
    std::filesystem::create_directories(base.parent_path(), error);
    if (error) Fallo(svg, error.message());
  }
  const QRectF marco(QPointF(0, 0), QSizeF(tamano));

  QByteArray documento;
  {
    QBuffer salida(&documento);
    salida.open(QIODevice::WriteOnly);
    QSvgGenerator generador;
    generador.setOutputDevice(&salida);
    generador.setSize(tamano);
    generador.setViewBox(marco);
    // At 96 dots per inch the SVG's units are the PNG's pixels, fonts included.
    generador.setResolution(96);
    generador.setTitle(QString::fromStdString(titulo));
    generador.setDescription(QString::fromStdString(descripcion));
    QPainter p;
    if (!p.begin(&generador)) Fallo(svg, "the SVG document could not be started");
    dibujar(p, marco);
    p.end();
  }

  QImage imagen(tamano, QImage::Format_RGB32);
  imagen.fill(Qt::white);
  // 96 dots per inch, as the SVG.
  imagen.setDotsPerMeterX(3780);
  imagen.setDotsPerMeterY(3780);
  {
    QPainter p(&imagen);
    dibujar(p, marco);
  }
  QByteArray pixeles;
  {
    QBuffer salida(&pixeles);
    salida.open(QIODevice::WriteOnly);
    if (!imagen.save(&salida, "PNG")) Fallo(png, "the image could not be encoded as PNG");
  }
  Escribir(svg, documento);
  Escribir(png, pixeles);
}

void GuardarAlcance(const std::filesystem::path& base, const t_grafico_alcance& g, int ancho,
                    int alto) {
  GuardarGrafico(base, QSize(ancho, alto), g.titulo.empty() ? "Attainment surfaces" : g.titulo,
                 Descripcion(g),
                 [&g](QPainter& p, const QRectF& marco) { DibujarAlcance(p, marco, g); });
}

void GuardarCajas(const std::filesystem::path& base, const t_grafico_cajas& g, int ancho,
                  int alto) {
  GuardarGrafico(base, QSize(ancho, alto), g.titulo.empty() ? g.eje : g.titulo, Descripcion(g),
                 [&g](QPainter& p, const QRectF& marco) { DibujarCajas(p, marco, g); });
}

void GuardarConvergencia(const std::filesystem::path& base, const t_grafico_convergencia& g,
                         int ancho, int alto) {
  GuardarGrafico(base, QSize(ancho, alto), g.titulo.empty() ? "Convergence" : g.titulo,
                 Descripcion(g),
                 [&g](QPainter& p, const QRectF& marco) { DibujarConvergencia(p, marco, g); });
}
