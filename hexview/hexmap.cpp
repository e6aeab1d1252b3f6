#include "hexmap.h"

#include <QApplication>
#include <QFontMetrics>
#include <QImageReader>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPolygon>
#include <QTransform>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <stdexcept>
#include <system_error>
#include <thread>

QColor ColorQt(TColor color) {
  if (color == clBtnFace) return QApplication::palette().color(QPalette::Button);
  const auto valor = static_cast<std::uint32_t>(color);
  return QColor(int(valor & 0xFFu), int((valor >> 8) & 0xFFu), int((valor >> 16) & 0xFFu));
}

namespace {

constexpr TColor kBlanco = 0xFFFFFF;
constexpr TColor kNegro = 0x000000;
// Fewer fills than this are painted on the calling thread.
constexpr std::size_t kMinimoEnBandas = 64;
// The buffer's device pixels a zoom may ask for; the grid's own size is always allowed.
constexpr double kPixelesZoom = 4096.0 * 4096.0;
constexpr double kZoomMaximo = 8.0;
// Outlines are centred on the hexagon's edges with round ends: a pen of 6 pixels reaches 3
// past them; one pixel more for the rounding of the scaled painter.
constexpr int kMargenCelda = 4;

Qt::BrushStyle EstiloBrocha(std::uint8_t estilo) {
  switch (estilo) {
    case bsClear: return Qt::NoBrush;
    case bsHorizontal: return Qt::HorPattern;
    case bsVertical: return Qt::VerPattern;
    case bsFDiagonal: return Qt::FDiagPattern;
    case bsBDiagonal: return Qt::BDiagPattern;
    case bsCross: return Qt::CrossPattern;
    case bsDiagCross: return Qt::DiagCrossPattern;
    default: return Qt::SolidPattern;
  }
}

// Pen styles by number: 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none; any other
// (6, inside-frame) is drawn solid.
Qt::PenStyle EstiloPluma(std::uint8_t estilo) {
  switch (estilo) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    case 5: return Qt::NoPen;
    default: return Qt::SolidLine;
  }
}

QPen Pluma(const QColor& color, std::uint8_t estilo, std::int32_t ancho) {
  QPen pluma(color, std::max(ancho, 0), EstiloPluma(estilo));
  // Wide outlines of role cells reach into the neighbours with rounded ends and corners.
  pluma.setCapStyle(Qt::RoundCap);
  pluma.setJoinStyle(Qt::RoundJoin);
  return pluma;
}

QPen Pluma(TColor color, std::uint8_t estilo, std::int32_t ancho) {
  return Pluma(ColorQt(color), estilo, ancho);
}

QPoint Qp(t_punto p) {
  return {p.x, p.y};
}

// The six vertices each moved one pixel toward the centre, as the rim and the marked edges
// are drawn.
std::array<QPoint, 6> VerticesHacia(const std::array<t_punto, 6>& v) {
  return {QPoint(v[0].x + 1, v[0].y + 1), QPoint(v[1].x - 1, v[1].y + 1),
          QPoint(v[2].x - 1, v[2].y),     QPoint(v[3].x - 1, v[3].y - 1),
          QPoint(v[4].x + 1, v[4].y - 1), QPoint(v[5].x + 1, v[5].y)};
}

QPolygon Poligono(const std::array<t_punto, 6>& v) {
  QPolygon poligono;
  for (const t_punto& p : v) poligono << Qp(p);
  return poligono;
}

// Exact pixels: no blending at the edges of lines and polygons.
void Preparar(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::TextAntialiasing, false);
  // A painter scales by its image's pixel ratio only when the ratio is above 1: a map zoomed
  // out below the screen's own ratio is scaled here, so it is drawn in logical pixels too.
  const qreal ratio = painter.device()->devicePixelRatio();
  const qreal escala = painter.deviceTransform().m11();
  if (escala != ratio) painter.scale(ratio / escala, ratio / escala);
}

// Lit from the upper left: white on the left three edges, black on the right three. The rim
// keeps the width and style of the outline it follows.
void DibujarRelieve(QPainter& painter, const std::array<t_punto, 6>& vertices, QPen pluma) {
  const auto v = VerticesHacia(vertices);
  painter.setBrush(Qt::NoBrush);
  pluma.setColor(ColorQt(kBlanco));
  painter.setPen(pluma);
  const QPoint luz[] = {v[4], v[5], v[0], v[1]};
  painter.drawPolyline(luz, 4);
  pluma.setColor(ColorQt(kNegro));
  painter.setPen(pluma);
  const QPoint sombra[] = {v[1], v[2], v[3], v[4]};
  painter.drawPolyline(sombra, 4);
}

// A cell as FillCell draws it: the hexagon filled and outlined, then its rim.
void PintarHexagono(QPainter& painter, const std::array<t_punto, 6>& vertices, const QPen& pluma,
                    const QBrush& brocha, bool relieve) {
  painter.setPen(pluma);
  painter.setBrush(brocha);
  painter.drawPolygon(Poligono(vertices));
  if (relieve) DibujarRelieve(painter, vertices, pluma);
}

}  // namespace

THexMap::THexMap(QWidget* parent) : QWidget(parent) {
  // The owner follows the pointer with no button held too.
  setMouseTracking(true);
  DrawGrid();
  ResizeCellStyles();
}

THexMap::~THexMap() = default;

void THexMap::setUseSavedMap(bool value) {
  if (value == use_saved_map_) return;
  use_saved_map_ = value;
  update();
}

void THexMap::setMapGridOn(bool value) {
  if (value == map_grid_on_) return;
  map_grid_on_ = value;
  Rebuild();
}

void THexMap::setMapImageName(const QString& value) {
  if (value == map_image_name_) return;
  map_image_name_ = value;
  if (no_map_image_ || use_saved_map_) return;
  LoadMapImage();
  DrawImageGrid();
  update();
}

void THexMap::setNoMapImage(bool value) {
  if (value == no_map_image_) return;
  no_map_image_ = value;
  if (!value) LoadMapImage();
  Rebuild();
}

void THexMap::setHexColumns(std::int32_t value) {
  if (value == hex_columns_) return;
  hex_columns_ = value;
  ResizeCellStyles();
  Rebuild();
}

void THexMap::setHexRows(std::int32_t value) {
  if (value == hex_rows_) return;
  hex_rows_ = value;
  ResizeCellStyles();
  Rebuild();
}

void THexMap::setHexRadius(std::int32_t value) {
  if (value == geometria_.radio) return;
  // Even radii keep the half width round(R / 2) exact, so vertices meet their neighbours.
  if (value % 2 != 0) value += 1;
  geometria_ = GeometriaHex(value);
  Rebuild();
}

void THexMap::setHexShowLabels(bool value) {
  if (value == hex_show_labels_) return;
  hex_show_labels_ = value;
  Rebuild();
}

void THexMap::setHex3d(bool value) {
  if (value == hex_3d_) return;
  hex_3d_ = value;
  Rebuild();
}

void THexMap::setHexColor(TColor value) {
  if (value == hex_color_) return;
  hex_color_ = value;
  Rebuild();
}

void THexMap::setBackColor(TColor value) {
  if (value == back_color_) return;
  back_color_ = value;
  Rebuild();
}

void THexMap::setLineColor(TColor value) {
  if (value == line_color_) return;
  line_color_ = value;
  Rebuild();
}

QPoint THexMap::ConvertCoords(QPoint point, int direction) const {
  if (direction == 0) return Qp(CentroCelda(geometria_, point.x(), point.y()));
  if (direction == 1)
    return Qp(CeldaEnPixel(geometria_, point.x(), point.y(), hex_columns_, hex_rows_));
  return {};
}

void THexMap::FillCell(TColor fill_color, std::uint8_t brush_style, QPoint cell,
                       std::uint8_t pen_style, TColor pen_color, std::int32_t pen_width, bool draw,
                       bool refresh) {
  if (!map_grid_on_ || use_saved_map_ || !draw || buffer_.isNull()) return;
  const t_punto centro = CentroCelda(geometria_, cell.x(), cell.y());
  const auto vertices = VerticesHex(geometria_, centro);
  const QPen pluma = Pluma(pen_color, pen_style, pen_width);
  {
    std::optional<QPainter> propio;
    PintarHexagono(CellPainter(propio), vertices, pluma,
                   QBrush(ColorQt(fill_color), EstiloBrocha(brush_style)), hex_3d_);
  }
  Log({TCellFill{fill_color, brush_style, cell, pen_style, pen_color, pen_width}});
  NewVersion();
  // Recorded by the cell under the centre, and only where the store reaches: a grid laid over
  // an image may have more cells than the store was sized for.
  const t_punto celda = CeldaEnPixel(geometria_, centro.x, centro.y, hex_columns_, hex_rows_);
  if (TCellStyle* estilo = StyleSlot(celda.x, celda.y))
    *estilo = TCellStyle{fill_color, brush_style, pen_color, pen_style, pen_width};
  if (refresh) RefreshMap();
}

void THexMap::FillCells(const std::vector<TCellFill>& fills, bool refresh) {
  if (!map_grid_on_ || use_saved_map_ || buffer_.isNull() || fills.empty()) return;
  // The colours are resolved here, on the window's thread; each thread makes its own pens and
  // brushes from them, since a pen shared between threads fills in its dashes lazily.
  struct Relleno {
    std::array<t_punto, 6> vertices;
    QColor relleno, contorno;
    const TCellFill* fill;
    int primera, ultima;  // the buffer rows it may reach
    QPen Pluma() const { return ::Pluma(contorno, fill->PenStyle, fill->PenWidth); }
    QBrush Brocha() const { return QBrush(relleno, EstiloBrocha(fill->BrushStyle)); }
  };
  const qreal ratio = buffer_.devicePixelRatio();
  std::vector<Relleno> rellenos;
  rellenos.reserve(fills.size());
  for (const TCellFill& f : fills) {
    const auto vertices = VerticesHex(geometria_, CentroCelda(geometria_, f.Cell.x(), f.Cell.y()));
    // The outline is centred on the edges with round ends, the rim lies inside it: half the
    // pen past the vertices; the rest is room for the rounding of the scaled painter.
    const int margen = std::max(f.PenWidth, 1) + 2;
    rellenos.push_back({vertices, ColorQt(f.FillColor), ColorQt(f.PenColor), &f,
                        int(std::floor((vertices[0].y - margen) * ratio)),
                        int(std::ceil((vertices[3].y + margen) * ratio))});
  }
  const int alto = buffer_.height();
  const int nucleos = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
  // A few cells are not worth the threads, unless the bands were asked for.
  const int bandas = std::min(drawing_bands_ > 0                  ? drawing_bands_
                              : rellenos.size() < kMinimoEnBandas ? 1
                                                                  : nucleos,
                              alto);
  // Every band is painted in an image of its own with the buffer's size, format and ratio, so
  // each fill is rasterised at the very coordinates and clip it has in the buffer; only the
  // band's rows are copied in and out, and no two threads touch the same row. Outside its band
  // a private image holds whatever the fills reaching past it left: never read.
  std::vector<QImage> propias;
  bool en_bandas = bandas > 1;
  for (int k = 0; en_bandas && k < std::min(bandas, nucleos); ++k) {
    QImage& propia = propias.emplace_back(buffer_.size(), buffer_.format());
    propia.setDevicePixelRatio(ratio);
    // Without memory for them one painter does it all.
    en_bandas = !propia.isNull() && propia.bytesPerLine() == buffer_.bytesPerLine();
  }
  if (!en_bandas) propias.clear();
  if (propias.empty()) {
    std::optional<QPainter> propio;
    QPainter& painter = CellPainter(propio);
    for (const Relleno& r : rellenos)
      PintarHexagono(painter, r.vertices, r.Pluma(), r.Brocha(), hex_3d_);
  } else {
    CloseSharedPainter();
    uchar* const destino = buffer_.bits();  // detached here, before the threads share it
    const qsizetype fila_bytes = buffer_.bytesPerLine();
    std::atomic<int> siguiente{0};
    const auto pintar = [&](QImage& propia) {
      uchar* const bits = propia.bits();
      QPainter painter(&propia);
      Preparar(painter);
      for (int b; (b = siguiente++) < bandas;) {
        const int desde = int(qint64(alto) * b / bandas);
        const int hasta = int(qint64(alto) * (b + 1) / bandas);
        const qsizetype inicio = desde * fila_bytes, bytes = (hasta - desde) * fila_bytes;
        std::memcpy(bits + inicio, destino + inicio, bytes);
        for (const Relleno& r : rellenos)
          if (r.ultima >= desde && r.primera < hasta)
            PintarHexagono(painter, r.vertices, r.Pluma(), r.Brocha(), hex_3d_);
        std::memcpy(destino + inicio, bits + inicio, bytes);
      }
    };
    {
      std::vector<std::jthread> ayudantes;
      for (std::size_t k = 1; k < propias.size(); ++k) {
        try {
          ayudantes.emplace_back(pintar, std::ref(propias[k]));
        } catch (const std::system_error&) {
          break;  // with fewer threads the bands left are still taken, by this one at least
        }
      }
      pintar(propias[0]);
    }
  }
  for (const TCellFill& f : fills) Log({f});
  NewVersion();
  for (const TCellFill& f : fills) {
    const t_punto centro = CentroCelda(geometria_, f.Cell.x(), f.Cell.y());
    const t_punto celda = CeldaEnPixel(geometria_, centro.x, centro.y, hex_columns_, hex_rows_);
    if (TCellStyle* estilo = StyleSlot(celda.x, celda.y))
      *estilo = TCellStyle{f.FillColor, f.BrushStyle, f.PenColor, f.PenStyle, f.PenWidth};
  }
  if (refresh) RefreshMap();
}

void THexMap::MarkCellEdges(QPoint cell, TColor c1, std::int32_t w1, TColor c2, std::int32_t w2,
                            TColor c3, std::int32_t w3, TColor c4, std::int32_t w4, TColor c5,
                            std::int32_t w5, TColor c6, std::int32_t w6, bool refresh) {
  if (!map_grid_on_ || use_saved_map_ || buffer_.isNull()) return;
  const TDrawingStep paso{.fill = TCellFill{0, 0, cell, 0, 0, 0},
                          .edges = true,
                          .edge_colors = {c1, c2, c3, c4, c5, c6},
                          .edge_widths = {w1, w2, w3, w4, w5, w6}};
  {
    std::optional<QPainter> propio;
    PaintEdges(CellPainter(propio), paso);
  }
  Log(paso);
  NewVersion();
  if (refresh) RefreshMap();
}

void THexMap::PaintEdges(QPainter& painter, const TDrawingStep& step) {
  const auto v = VerticesHacia(
      VerticesHex(geometria_, CentroCelda(geometria_, step.fill.Cell.x(), step.fill.Cell.y())));
  // Lower-left first and bottom last: where two marked edges meet, the later one shows.
  const std::pair<QPoint, QPoint> aristas[] = {{v[4], v[5]}, {v[5], v[0]}, {v[0], v[1]},
                                                {v[1], v[2]}, {v[2], v[3]}, {v[3], v[4]}};
  const int orden[] = {5, 0, 1, 2, 3, 4};
  for (int k = 0; k < 6; ++k) {
    const int lado = orden[k];
    if (step.edge_widths[lado] <= 0) continue;
    painter.setPen(Pluma(step.edge_colors[lado], psSolid, step.edge_widths[lado]));
    painter.drawLine(aristas[k].first, aristas[k].second);
  }
}

void THexMap::Log(const TDrawingStep& step) {
  // A log cut back by a patch shares its steps with the patches that go further: the steps
  // after the cut are a new log's.
  if (!log_.steps || log_.steps->size() != log_.size) {
    auto propios = std::make_shared<std::vector<TDrawingStep>>();
    if (log_.steps) propios->assign(log_.steps->begin(), log_.steps->begin() + log_.size);
    log_.steps = std::move(propios);
  }
  log_.steps->push_back(step);
  ++log_.size;
}

TCellStyle* THexMap::StyleSlot(std::int32_t column, std::int32_t row) {
  if (column < 1 || row < 1 || std::size_t(column) > cell_styles_.size() ||
      std::size_t(row) > cell_styles_[column - 1].size())
    return nullptr;
  return &cell_styles_[column - 1][row - 1];
}

TCellStyle THexMap::GetCellStyle(std::int32_t column, std::int32_t row) const {
  const TCellStyle* estilo = const_cast<THexMap*>(this)->StyleSlot(column, row);
  return estilo != nullptr ? *estilo : TCellStyle{};
}

QPainter& THexMap::CellPainter(std::optional<QPainter>& own) {
  if (drawing_depth_ > 0) {
    if (!shared_painter_) {
      shared_painter_ = std::make_unique<QPainter>(&buffer_);
      Preparar(*shared_painter_);
    }
    return *shared_painter_;
  }
  own.emplace(&buffer_);
  Preparar(*own);
  return *own;
}

void THexMap::CloseSharedPainter() {
  shared_painter_.reset();
}

void THexMap::BeginDrawing() {
  ++drawing_depth_;
}

void THexMap::EndDrawing() {
  if (drawing_depth_ > 0 && --drawing_depth_ == 0) CloseSharedPainter();
}

void THexMap::RefreshMap() {
  CloseSharedPainter();
  repaint();
}

void THexMap::ClearCells(bool refresh) {
  if (use_saved_map_ || grid_.isNull()) return;
  // Wide outlines and hatches reach past their cells, onto empty cells and the background
  // round the grid, which no fill of the owner covers again: the whole grid goes back.
  // Copied into the buffer in place when it has the grid's shape: sharing the grid's pixels
  // would cost a new image and its page faults at the first fill after every clearing.
  CloseSharedPainter();
  if (buffer_.isDetached() && buffer_.size() == grid_.size() &&
      buffer_.format() == grid_.format() && buffer_.bytesPerLine() == grid_.bytesPerLine() &&
      buffer_.devicePixelRatio() == grid_.devicePixelRatio())
    std::copy(grid_.constBits(), grid_.constBits() + grid_.sizeInBytes(), buffer_.bits());
  else
    buffer_ = grid_;
  for (auto& columna : cell_styles_) std::fill(columna.begin(), columna.end(), TCellStyle{});
  // A log no patch holds keeps its memory for the redraw that follows.
  if (log_.steps && log_.steps.use_count() == 1)
    log_.steps->clear();
  else
    log_.steps.reset();
  log_.size = 0;
  NewVersion();
  if (refresh) RefreshMap();
}

void THexMap::ClearCellsAround(const std::vector<QPoint>& cells, bool refresh) {
  if (!map_grid_on_ || use_saved_map_ || buffer_.isNull()) return;
  CloseSharedPainter();
  for (const QPoint& cell : cells) {
    if (cell.x() < 1 || cell.y() < 1 || cell.x() > hex_columns_ || cell.y() > hex_rows_) continue;
    PaintBare(cell);
    Log({.fill = TCellFill{0, 0, cell, 0, 0, 0}, .bare = true});
    if (TCellStyle* estilo = StyleSlot(cell.x(), cell.y())) *estilo = TCellStyle{};
  }
  NewVersion();
  if (refresh) RefreshMap();
}

void THexMap::PaintBare(QPoint cell) {
  if (grid_.size() != buffer_.size() || grid_.format() != buffer_.format() || buffer_.depth() != 32)
    return;
  // No further than half a side, so that the widened hexagon stays on the cells beside it.
  const int margen = std::min(kMargenCelda, std::max(geometria_.radio / 2, 1));
  const auto v = VerticesHex(geometria_, CentroCelda(geometria_, cell.x(), cell.y()));
  const QRect area = DeviceArea(QRect(QPoint(v[5].x, v[0].y), QPoint(v[2].x, v[3].y))
                                    .adjusted(-margen, -margen, margen, margen));
  if (area.isEmpty()) return;
  // The pixels to put back, as a mask in the area's device pixels: the hexagon filled and
  // stroked with round joins, so every point within the margin of it is taken.
  QImage mascara(area.size(), QImage::Format_RGB32);
  mascara.fill(Qt::black);
  {
    QPainter painter(&mascara);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const qreal ratio = buffer_.devicePixelRatio();
    painter.setTransform(QTransform::fromTranslate(-area.left(), -area.top()).scale(ratio, ratio));
    painter.setPen(Pluma(QColor(Qt::white), psSolid, 2 * margen));
    painter.setBrush(Qt::white);
    painter.drawPolygon(Poligono(v));
  }
  for (int fila = 0; fila < area.height(); ++fila) {
    const auto* marca = reinterpret_cast<const QRgb*>(mascara.constScanLine(fila));
    const auto* desde = reinterpret_cast<const QRgb*>(grid_.constScanLine(area.top() + fila));
    auto* hasta = reinterpret_cast<QRgb*>(buffer_.scanLine(area.top() + fila));
    for (int x = 0; x < area.width(); ++x)
      if (qRed(marca[x]) != 0) hasta[area.left() + x] = desde[area.left() + x];
  }
}

TPicturePatch THexMap::TakePatch(const std::vector<QPoint>& cells) const {
  TPicturePatch patch;
  patch.version = picture_version_;
  patch.rebuild = rebuilds_;
  patch.zoom = zoom_;
  patch.log = log_;
  constexpr int margen = kMargenCelda;
  QRect logico;
  for (const QPoint& cell : cells) {
    if (cell.x() < 1 || cell.y() < 1 || cell.x() > hex_columns_ || cell.y() > hex_rows_) continue;
    const auto v = VerticesHex(geometria_, CentroCelda(geometria_, cell.x(), cell.y()));
    QRect caja(QPoint(v[5].x, v[0].y), QPoint(v[2].x, v[3].y));
    logico |= caja.adjusted(-margen, -margen, margen, margen);
    patch.styles.emplace_back(cell, GetCellStyle(cell.x(), cell.y()));
  }
  if (logico.isEmpty() || buffer_.isNull()) return patch;
  patch.area = DeviceArea(logico);
  patch.pixels = buffer_.copy(patch.area);
  return patch;
}

QRect THexMap::DeviceArea(const QRect& area) const {
  const qreal ratio = buffer_.devicePixelRatio();
  const QRect dispositivo(
      QPoint(int(std::floor(area.left() * ratio)), int(std::floor(area.top() * ratio))),
      QPoint(int(std::ceil((area.right() + 1) * ratio)) - 1,
             int(std::ceil((area.bottom() + 1) * ratio)) - 1));
  return dispositivo & buffer_.rect();
}

bool THexMap::PutPatch(const TPicturePatch& patch, bool refresh) {
  if (patch.rebuild != rebuilds_) return false;
  CloseSharedPainter();
  if (patch.zoom != zoom_) {
    // Pixels of another zoom: the whole picture as it was is drawn again at this one.
    log_ = patch.log;
    for (const auto& [cell, style] : patch.styles)
      if (TCellStyle* estilo = StyleSlot(cell.x(), cell.y())) *estilo = style;
    Redraw();
    picture_version_ = patch.version;
    if (refresh) RefreshMap();
    return true;
  }
  if (!patch.area.isEmpty()) {
    if (!buffer_.rect().contains(patch.area) || patch.pixels.size() != patch.area.size() ||
        patch.pixels.format() != buffer_.format() || buffer_.depth() != 32)
      return false;
    for (int fila = 0; fila < patch.area.height(); ++fila) {
      const auto* desde = patch.pixels.constScanLine(fila);
      auto* hasta = buffer_.scanLine(patch.area.top() + fila) + patch.area.left() * 4;
      std::copy(desde, desde + patch.area.width() * 4, hasta);
    }
  }
  for (const auto& [cell, style] : patch.styles)
    if (TCellStyle* estilo = StyleSlot(cell.x(), cell.y())) *estilo = style;
  log_ = patch.log;
  picture_version_ = patch.version;
  if (refresh) RefreshMap();
  return true;
}

void THexMap::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setCompositionMode(QPainter::CompositionMode_Source);
  if (zoom_ == 1.0) {
    painter.drawImage(0, 0, buffer_);
    return;
  }
  // The buffer holds the zoomed picture at the screen's own ratio: one buffer pixel a screen
  // pixel.
  const qreal ratio = buffer_.devicePixelRatio() / zoom_;
  painter.drawImage(QRectF(0, 0, buffer_.width() / ratio, buffer_.height() / ratio), buffer_,
                    QRectF(buffer_.rect()));
}

void THexMap::mousePressEvent(QMouseEvent* event) {
  const QPoint p = MapPoint(event->position());
  emit MouseDown(event->button(), event->buttons(), p.x(), p.y());
}

void THexMap::mouseMoveEvent(QMouseEvent* event) {
  const QPoint p = MapPoint(event->position());
  emit MouseMove(event->buttons(), p.x(), p.y());
}

QPoint THexMap::MapPoint(QPointF widget_point) const {
  return (widget_point / zoom_).toPoint();
}

QPoint THexMap::WidgetPoint(QPoint map_point) const {
  return (QPointF(map_point) * zoom_).toPoint();
}

double THexMap::MaxZoom() const {
  const qreal ratio = devicePixelRatioF();
  const double pixeles = double(map_width_) * map_height_ * ratio * ratio;
  if (pixeles <= 0) return kZoomMaximo;
  return std::clamp(std::sqrt(kPixelesZoom / pixeles), 1.0, kZoomMaximo);
}

void THexMap::setZoom(double value) {
  value = std::clamp(value, 0.01, MaxZoom());
  if (value == zoom_ || use_saved_map_) return;
  zoom_ = value;
  Redraw();
  update();
}

void THexMap::Redraw() {
  CloseSharedPainter();
  NewBuffer();
  if (buffer_.isNull()) return;
  if (no_map_image_)
    PaintGrid();
  else
    PaintImageGrid();
  grid_ = buffer_;
  if (!log_.steps) return;
  std::optional<QPainter> painter;
  for (std::size_t k = 0; k < log_.size; ++k) {
    const TDrawingStep& paso = (*log_.steps)[k];
    if (paso.bare) {
      painter.reset();  // the grid's pixels are copied straight into the buffer
      PaintBare(paso.fill.Cell);
      continue;
    }
    if (!painter) {
      painter.emplace(&buffer_);
      Preparar(*painter);
    }
    if (paso.edges) {
      PaintEdges(*painter, paso);
      continue;
    }
    const TCellFill& f = paso.fill;
    PintarHexagono(*painter,
                   VerticesHex(geometria_, CentroCelda(geometria_, f.Cell.x(), f.Cell.y())),
                   Pluma(f.PenColor, f.PenStyle, f.PenWidth),
                   QBrush(ColorQt(f.FillColor), EstiloBrocha(f.BrushStyle)), hex_3d_);
  }
}

void THexMap::Rebuild() {
  if (no_map_image_)
    DrawGrid();
  else
    DrawImageGrid();
  update();
}

void THexMap::ResizeCellStyles() {
  cell_styles_.resize(std::size_t(std::max(hex_columns_, 0)));
  for (auto& columna : cell_styles_) columna.resize(std::size_t(std::max(hex_rows_, 0)));
}

void THexMap::LoadMapImage() {
  QImageReader lector(map_image_name_);
  QImage imagen = lector.read();
  if (imagen.isNull())
    throw std::runtime_error("Cannot read the map image \"" + map_image_name_.toStdString() +
                             "\": " + lector.errorString().toStdString());
  map_image_ = imagen.convertToFormat(QImage::Format_RGB32);
}

void THexMap::ResetBuffer(std::int32_t width, std::int32_t height) {
  CloseSharedPainter();
  width = std::max(width, 0);
  height = std::max(height, 0);
  const bool otro_tamano = width != map_width_ || height != map_height_;
  map_width_ = width;
  map_height_ = height;
  zoom_ = std::min(zoom_, MaxZoom());
  NewBuffer();
  log_ = {};
  ++rebuilds_;
  NewVersion();
  if (otro_tamano) emit MapSizeChanged();
}

void THexMap::NewBuffer() {
  setFixedSize(int(std::ceil(map_width_ * zoom_)), int(std::ceil(map_height_ * zoom_)));
  // As many pixels per logical pixel as the screen has, times the zoom, so that the map is as
  // sharp as the controls on a high-DPI screen and at every zoom; everything is drawn in
  // logical pixels of zoom 1 and the painter scales it. At ratio 1 and zoom 1 the buffer is
  // the grid's pixels themselves.
  const qreal ratio = devicePixelRatioF() * zoom_;
  const auto dispositivo = [ratio](std::int32_t logicos) {
    return static_cast<int>(std::ceil(logicos * ratio));
  };
  buffer_ = QImage(dispositivo(map_width_), dispositivo(map_height_), QImage::Format_RGB32);
  buffer_.setDevicePixelRatio(ratio);
  buffer_.fill(ColorQt(back_color_));
}

void THexMap::DrawGrid() {
  if (use_saved_map_) return;
  const t_punto tamano = TamanoRejilla(geometria_, hex_columns_, hex_rows_);
  ResetBuffer(tamano.x, tamano.y);
  if (!buffer_.isNull()) PaintGrid();
  grid_ = buffer_;
}

void THexMap::PaintGrid() {
  QPainter painter(&buffer_);
  Preparar(painter);
  painter.setFont(font());
  const QPen pluma = Pluma(line_color_, psSolid, 1);
  for (std::int32_t fila = 1; fila <= hex_rows_; ++fila) {
    for (std::int32_t columna = 1; columna <= hex_columns_; ++columna) {
      const t_punto centro = CentroCelda(geometria_, columna, fila);
      if (map_grid_on_) {
        const auto vertices = VerticesHex(geometria_, centro);
        painter.setPen(pluma);
        painter.setBrush(ColorQt(hex_color_));
        painter.drawPolygon(Poligono(vertices));
        if (hex_3d_) DibujarRelieve(painter, vertices, pluma);
      }
      if (hex_show_labels_)
        DrawLabel(painter, columna, fila, map_grid_on_ ? hex_color_ : back_color_);
    }
  }
}

void THexMap::DrawImageGrid() {
  if (use_saved_map_) return;
  // Straight to the fields: the store keeps the extent the setters gave it.
  const t_punto celdas = RejillaSobreImagen(geometria_, map_image_.width(), map_image_.height());
  hex_columns_ = celdas.x;
  hex_rows_ = celdas.y;
  ResetBuffer(map_image_.width(), map_image_.height());
  if (!buffer_.isNull()) PaintImageGrid();
  grid_ = buffer_;
}

void THexMap::PaintImageGrid() {
  QPainter painter(&buffer_);
  Preparar(painter);
  painter.setFont(font());
  painter.drawImage(0, 0, map_image_);
  const QPen pluma = Pluma(line_color_, psSolid, 1);
  for (std::int32_t fila = 1; fila <= hex_rows_; ++fila) {
    for (std::int32_t columna = 1; columna <= hex_columns_; ++columna) {
      if (map_grid_on_) {
        const auto vertices = VerticesHex(geometria_, CentroCelda(geometria_, columna, fila));
        painter.setPen(pluma);
        painter.setBrush(Qt::NoBrush);
        painter.drawPolygon(Poligono(vertices));
        if (hex_3d_) DibujarRelieve(painter, vertices, pluma);
      }
      if (hex_show_labels_) DrawLabel(painter, columna, fila, back_color_);
    }
  }
}

void THexMap::DrawLabel(QPainter& painter, std::int32_t column, std::int32_t row,
                        TColor background) {
  const t_punto centro = CentroCelda(geometria_, column, row);
  const QString texto = QString::fromLatin1(EtiquetaCelda(column, row).data());
  const QFontMetrics medidas = painter.fontMetrics();
  const int ancho = medidas.horizontalAdvance(texto);
  const int alto = medidas.height();
  // Centred above the centre point, on the colour the cell was painted with.
  const QRect caja(centro.x - ancho / 2, centro.y - alto, ancho, alto);
  painter.fillRect(caja, ColorQt(background));
  painter.setPen(ColorQt(kNegro));
  painter.drawText(caja, Qt::AlignLeft | Qt::AlignTop, texto);
}
