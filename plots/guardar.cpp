// The pictures' files: one drawing into an SVG document and a PNG image, made in memory and
// saved by the safe writer, so a reader never meets half a picture and a failure says why.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QSvgGenerator>
#include <stdexcept>
#include <system_error>

#include "dibujo.h"
#include "fichero_seguro.h"

namespace {

std::filesystem::path Con(const std::filesystem::path& base, const char* extension) {
  std::filesystem::path ruta = base;
  ruta += extension;
  return ruta;
}

[[noreturn]] void Fallo(const std::filesystem::path& ruta, const std::string& motivo) {
  throw std::runtime_error("cannot write " + ruta.string() + ": " + motivo);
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

t_grafico_en_memoria GraficoEnMemoria(
    QSize tamano, const std::string& titulo, const std::string& descripcion,
    const std::function<void(QPainter&, const QRectF&)>& dibujar) {
  const auto fallo = [&](const std::string& motivo) {
    return std::runtime_error("cannot draw '" + titulo + "': " + motivo);
  };
  // Text needs the fonts, and the fonts a QGuiApplication.
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
    throw fallo("the program has no QGuiApplication to draw text with");
  if (tamano.width() < 1 || tamano.height() < 1) throw fallo("the picture has no pixels");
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
    if (!p.begin(&generador)) throw fallo("the SVG document could not be started");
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
    if (!imagen.save(&salida, "PNG")) throw fallo("the image could not be encoded as PNG");
  }
  return {documento.toStdString(), pixeles.toStdString()};
}

t_grafico_en_memoria AlcanceEnMemoria(const t_grafico_alcance& g, int ancho, int alto) {
  return GraficoEnMemoria(QSize(ancho, alto), g.titulo.empty() ? "Attainment surfaces" : g.titulo,
                          Descripcion(g),
                          [&g](QPainter& p, const QRectF& marco) { DibujarAlcance(p, marco, g); });
}

t_grafico_en_memoria CajasEnMemoria(const t_grafico_cajas& g, int ancho, int alto) {
  return GraficoEnMemoria(QSize(ancho, alto), g.titulo.empty() ? g.eje : g.titulo, Descripcion(g),
                          [&g](QPainter& p, const QRectF& marco) { DibujarCajas(p, marco, g); });
}

t_grafico_en_memoria ConvergenciaEnMemoria(const t_grafico_convergencia& g, int ancho, int alto) {
  return GraficoEnMemoria(
      QSize(ancho, alto), g.titulo.empty() ? "Convergence" : g.titulo, Descripcion(g),
      [&g](QPainter& p, const QRectF& marco) { DibujarConvergencia(p, marco, g); });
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
}

}  // namespace

void GuardarAlcance(const std::filesystem::path& base, const t_grafico_alcance& g, int ancho,
                    int alto) {
  Guardar(base, AlcanceEnMemoria(g, ancho, alto));
}

void GuardarCajas(const std::filesystem::path& base, const t_grafico_cajas& g, int ancho,
                  int alto) {
  Guardar(base, CajasEnMemoria(g, ancho, alto));
}

void GuardarConvergencia(const std::filesystem::path& base, const t_grafico_convergencia& g,
                         int ancho, int alto) {
  Guardar(base, ConvergenciaEnMemoria(g, ancho, alto));
}
