#pragma once
// THexMap: a grid of hexagons drawn into an off-screen buffer; painting copies the buffer.
// It knows pixels and cells, never what a cell means.

#include <QColor>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "geometria_hex.h"

class QPainter;

// Colours as 0x00BBGGRR values; the named system colours carry the high byte 0xFF.
using TColor = std::int32_t;
inline constexpr TColor clBtnFace = TColor(0xFF00000F);
// The one conversion of a colour value to Qt's (system colours from the application palette).
QColor ColorQt(TColor color);

// Brush styles by number, as the owner's calls give them; pen style 0 is solid.
enum : std::uint8_t {
  bsSolid = 0,
  bsClear = 1,
  bsHorizontal = 2,
  bsVertical = 3,
  bsFDiagonal = 4,
  bsBDiagonal = 5,
  bsCross = 6,
  bsDiagCross = 7
};
enum : std::uint8_t { psSolid = 0 };

// How a cell was last filled.
struct TCellStyle {
  TColor FillColor = 0;
  std::uint8_t BrushStyle = 0;
  TColor PenColor = 0;
  std::uint8_t PenStyle = 0;
  std::int32_t PenWidth = 0;
  bool operator==(const TCellStyle&) const = default;
};

// One cell's fill, as FillCell takes it.
struct TCellFill {
  TColor FillColor = 0;
  std::uint8_t BrushStyle = 0;
  QPoint Cell;
  std::uint8_t PenStyle = 0;
  TColor PenColor = 0;
  std::int32_t PenWidth = 0;
};

// One fill or edge mark as it was drawn, kept to draw the picture again at another zoom.
struct TDrawingStep {
  TCellFill fill;
  bool edges = false;  // MarkCellEdges of fill.Cell with these, else the fill
  bool bare = false;   // ClearCellsAround of fill.Cell instead, neither edges nor the fill
  std::array<TColor, 6> edge_colors{};
  std::array<std::int32_t, 6> edge_widths{};
};
// The steps drawn since the last rebuild or clearing, in order: the first `size` of `steps`,
// which are never changed once there, so that a patch can keep them cheaply.
struct TDrawingLog {
  std::shared_ptr<std::vector<TDrawingStep>> steps;
  std::size_t size = 0;
};

// A piece of the picture kept to be put back later: the buffer's pixels round some cells, the
// records of those cells, and the version the whole picture had when it was taken.
struct TPicturePatch {
  QRect area;  // in buffer pixels
  QImage pixels;
  std::vector<std::pair<QPoint, TCellStyle>> styles;
  std::int64_t version = 0;
  std::int64_t rebuild = 0;  // the buffer it was taken from
  double zoom = 1.0;         // the zoom the pixels were drawn at
  TDrawingLog log;           // how the whole picture was drawn, for another zoom
};

class THexMap : public QWidget {
  Q_OBJECT

 public:
  explicit THexMap(QWidget* parent = nullptr);
  ~THexMap() override;

  // Published properties. A setter given the current value changes nothing; otherwise the
  // buffer is rebuilt (wiping every fill, keeping CellStyles) and the widget repainted.
  bool UseSavedMap() const { return use_saved_map_; }
  void setUseSavedMap(bool value);  // only stores and repaints: true freezes the buffer
  bool MapGridOn() const { return map_grid_on_; }
  void setMapGridOn(bool value);
  QString MapImageName() const { return map_image_name_; }
  // Loads the image only when NoMapImage is false and UseSavedMap false; throws
  // std::runtime_error naming the file when it cannot be read (the name is stored first).
  void setMapImageName(const QString& value);
  bool NoMapImage() const { return no_map_image_; }
  // false loads the image named by MapImageName (throws as above) and lays the grid over it.
  void setNoMapImage(bool value);
  std::int32_t HexColumns() const { return hex_columns_; }
  void setHexColumns(std::int32_t value);  // resizes CellStyles first
  std::int32_t HexRows() const { return hex_rows_; }
  void setHexRows(std::int32_t value);  // resizes CellStyles first
  std::int32_t HexRadius() const { return geometria_.radio; }
  void setHexRadius(std::int32_t value);  // an odd value is raised by 1
  bool HexShowLabels() const { return hex_show_labels_; }
  void setHexShowLabels(bool value);
  bool Hex3d() const { return hex_3d_; }
  void setHex3d(bool value);
  TColor HexColor() const { return hex_color_; }
  void setHexColor(TColor value);
  TColor BackColor() const { return back_color_; }
  void setBackColor(TColor value);
  TColor LineColor() const { return line_color_; }
  void setLineColor(TColor value);
  std::int32_t HexHalfHeight() const { return geometria_.media_altura; }

  // Direction 0: cell (column, row) to its centre pixel; 1: pixel to the cell under it, or
  // (0, 0) outside the grid. Pixels of the map at zoom 1, whatever the zoom.
  QPoint ConvertCoords(QPoint point, int direction) const;

  // The zoom the map is drawn at: 1 is the grid's own size. Every cell is drawn again at the
  // zoomed size (sharp at any zoom), and the widget takes the zoomed size; the mouse signals
  // and every other call keep speaking pixels of zoom 1. Kept within MaxZoom.
  double Zoom() const { return zoom_; }
  void setZoom(double value);
  // The largest zoom the buffer's memory allows, never below 1.
  double MaxZoom() const;
  // The grid's size at zoom 1.
  QSize MapSize() const { return {map_width_, map_height_}; }
  // A widget pixel as a map pixel of zoom 1, and back.
  QPoint MapPoint(QPointF widget_point) const;
  QPoint WidgetPoint(QPoint map_point) const;
  void FillCell(TColor fill_color, std::uint8_t brush_style, QPoint cell, std::uint8_t pen_style,
                TColor pen_color, std::int32_t pen_width, bool draw, bool refresh);
  // The arguments give the edges' colours and widths in the order upper-left, top,
  // upper-right, lower-right, bottom, lower-left; each edge is drawn when its width is above 0
  // (lower-left first, bottom last, so later edges cover the shared corners).
  void MarkCellEdges(QPoint cell, TColor c1, std::int32_t w1, TColor c2, std::int32_t w2, TColor c3,
                     std::int32_t w3, TColor c4, std::int32_t w4, TColor c5, std::int32_t w5,
                     TColor c6, std::int32_t w6, bool refresh);
  // The fills one after another, each as FillCell draws it (always drawn), with the same
  // pixels and records. Many fills are painted on several cores: the buffer is cut into bands
  // of pixel rows, each band painted apart with every fill that reaches it, in their order.
  void FillCells(const std::vector<TCellFill>& fills, bool refresh);
  // How many bands FillCells cuts the buffer into; 0 (the default) is one per core, up to 8,
  // or a single band for fewer than 64 fills.
  std::int32_t DrawingBands() const { return drawing_bands_; }
  void setDrawingBands(std::int32_t value) { drawing_bands_ = std::max(value, 0); }
  TCellStyle GetCellStyle(std::int32_t column, std::int32_t row) const;
  // Between BeginDrawing and EndDrawing the fills and edge marks share one painter instead of
  // opening one each, which is most of the cost of drawing a whole map; the pixels are the
  // same. Pairs nest. Anything else that touches the buffer closes the shared painter first.
  void BeginDrawing();
  void EndDrawing();
  void RefreshMap();
  // Puts back the grid as the last rebuild drew it, with no fill or edge mark, and gives every
  // cell the record of a cell never filled; the owner then draws its cells again. Not a
  // rebuild: the size, the counts and the image stay. Ignored while UseSavedMap is true.
  void ClearCells(bool refresh);
  // The same round a few cells: the bare grid put back over each cell and as far round it as
  // TakePatch keeps (what outlines up to 6 pixels reach), and the cells given the record of a
  // cell never filled. The margin lies on the cells beside them, which the owner draws again.
  void ClearCellsAround(const std::vector<QPoint>& cells, bool refresh);

  // The off-screen bitmap everything is drawn into, in logical pixels times the screen's
  // device pixel ratio (its devicePixelRatio()); the geometry is in logical pixels.
  const QImage& Buffer() const { return buffer_; }
  // How many times the buffer was rebuilt from scratch (tests tell a rebuild by it).
  std::int64_t Rebuilds() const { return rebuilds_; }

  // Names the picture as it stands: every drawing, clearing or rebuild gives it a new number,
  // never given before; putting a patch back gives it the number it had when the patch was
  // taken. An owner that draws only inside a patch's cells between taking two patches can so
  // tell whether putting the first back restores the whole picture exactly.
  std::int64_t PictureVersion() const { return picture_version_; }
  // The pixels round the given cells (column, row from 1), wide enough for any outline up to
  // 6 pixels, and their records. Empty when no cell lies in the grid.
  TPicturePatch TakePatch(const std::vector<QPoint>& cells) const;
  // Puts a patch back into the buffer it was taken from; false, changing nothing, when the
  // buffer has been rebuilt since.
  bool PutPatch(const TPicturePatch& patch, bool refresh);

 signals:
  // The owner's mouse handlers: pixel position in the map at zoom 1, buttons held.
  void MouseDown(Qt::MouseButton button, Qt::MouseButtons buttons, int x, int y);
  void MouseMove(Qt::MouseButtons buttons, int x, int y);
  // The grid took another size at zoom 1 (a rebuild of other counts, radius or image).
  void MapSizeChanged();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  // The recorded style of control cell (column, row), or null outside the store.
  TCellStyle* StyleSlot(std::int32_t column, std::int32_t row);
  void Rebuild();  // DrawImageGrid or DrawGrid as NoMapImage says
  void DrawGrid();
  void DrawImageGrid();
  void PaintGrid();       // the hexagons and labels of DrawGrid on the fresh buffer
  void PaintImageGrid();  // the image, outlines and labels of DrawImageGrid
  void ResizeCellStyles();
  void LoadMapImage();  // throws std::runtime_error naming the file
  void ResetBuffer(std::int32_t width, std::int32_t height);
  // A fresh buffer of the map's size at the zoom, filled with the background colour.
  void NewBuffer();
  // The grid and every step of the log drawn again into a fresh buffer, at the zoom.
  void Redraw();
  void Log(const TDrawingStep& step);
  void PaintEdges(QPainter& painter, const TDrawingStep& step);
  // The bare grid's pixels within a cell's hexagon widened by the margin; no painter open.
  void PaintBare(QPoint cell);
  // The buffer's pixels of logical pixels `area`, widened to whole device pixels.
  QRect DeviceArea(const QRect& area) const;
  void DrawLabel(QPainter& painter, std::int32_t column, std::int32_t row, TColor background);
  // The shared painter while drawing is open (made on first use), else `own` opened here.
  QPainter& CellPainter(std::optional<QPainter>& own);
  void CloseSharedPainter();

  bool use_saved_map_ = false;
  bool map_grid_on_ = true;
  QString map_image_name_ = "Rome.bmp";
  bool no_map_image_ = true;
  std::int32_t hex_columns_ = 8;
  std::int32_t hex_rows_ = 8;
  t_geometria_hex geometria_ = GeometriaHex(30);
  bool hex_show_labels_ = false;
  bool hex_3d_ = true;
  TColor hex_color_ = 0x808080;
  TColor back_color_ = 0x808000;
  TColor line_color_ = 0x000000;
  QImage buffer_;
  QImage grid_;  // the buffer as the last rebuild left it
  QImage map_image_;
  // [column - 1][row - 1] of the extent last sized by the column and row setters.
  std::vector<std::vector<TCellStyle>> cell_styles_;
  std::int64_t rebuilds_ = 0;
  std::int32_t drawing_depth_ = 0;
  std::int32_t drawing_bands_ = 0;
  std::unique_ptr<QPainter> shared_painter_;
  double zoom_ = 1.0;
  std::int32_t map_width_ = 0;
  std::int32_t map_height_ = 0;
  TDrawingLog log_;
  void NewVersion() { picture_version_ = ++last_version_; }
  std::int64_t picture_version_ = 0;
  std::int64_t last_version_ = 0;
};
