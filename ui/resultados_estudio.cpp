/*
 * Turns the report of a study into tabs of tables, texts and pictures. Mostrar empties what was
 * there, reads the whole report in one call and only then builds tabs, so a report that fails to
 * read leaves a message and no half-made page. The free functions make the pieces: a grid of fixed
 * size, the colours and hints laid over its marks, a picture or the text that stands in for it,
 * and the scroll area around each page. The tabs own these widgets; tablas_ only points at the
 * tables of the maps, so both are emptied together. The folder last shown stays in carpeta_, from
 * which the buttons build their URLs.
 */
#include "resultados_estudio.h"

#include <QDesktopServices>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QScrollArea>
#include <QSvgRenderer>
#include <QSvgWidget>
#include <QVBoxLayout>
#include <cmath>
#include <exception>

#include "texto_qt.h"
#include "cuatro_objetivos.h"
#include "informe_leido.h"
#include "sumario.h"
#include "texto.h"

namespace {

namespace fs = std::filesystem;

// The colours of the marks against the baseline: text and background.
struct t_color_marca {
  const char* marca;
  QColor texto;
  QColor fondo;
};
// The "=" mark has an invalid QColor as its background, which ColorearMarcas takes as "leave the
// cell's background alone". A mark that is not in this list keeps the grid's colours.
const t_color_marca colores_marca[] = {
    {"+", QColor(0x1a, 0x7f, 0x37), QColor(0xe6, 0xf4, 0xea)},
    {"-", QColor(0xa4, 0x00, 0x00), QColor(0xfd, 0xec, 0xea)},
    {"=", QColor(0x55, 0x55, 0x55), QColor()},
};

// A table of the summary as the page shows it, read only: each column's best value in bold,
// the baseline's row in italics; its
// height that of its rows, so that the pictures below it keep the room.
QTableWidget* TablaWidget(const t_tabla& tabla, QWidget* padre) {
  auto* rejilla = new QTableWidget(int(tabla.filas.size()), int(tabla.cabecera.size()), padre);
  QStringList cabecera;
  for (const std::string& c : tabla.cabecera) cabecera << Q(c);
  rejilla->setHorizontalHeaderLabels(cabecera);
  rejilla->verticalHeader()->hide();
  rejilla->setEditTriggers(QAbstractItemView::NoEditTriggers);
  rejilla->setSelectionBehavior(QAbstractItemView::SelectRows);
  for (std::size_t f = 0; f < tabla.filas.size(); ++f)
    for (std::size_t c = 0; c < tabla.filas[f].size(); ++c) {
      auto* celda = new QTableWidgetItem(Q(tabla.filas[f][c]));
      celda->setTextAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter
                                     : Qt::AlignRight | Qt::AlignVCenter);
      // Each cell starts from the grid's own font and the two styles are set apart, so a best
      // value in the baseline's row is both bold and italic.
      QFont letra = rejilla->font();
      letra.setBold(EsMejor(tabla, f, c));
      letra.setItalic(f == tabla.destacada);
      celda->setFont(letra);
      rejilla->setItem(int(f), int(c), celda);
    }
  // The cells must have their text and fonts by now, since bold text is wider; the sums below add
  // up the sizes set here.
  rejilla->resizeColumnsToContents();
  rejilla->resizeRowsToContents();
  // As large as its cells: the tab scrolls when the window is narrower.
  rejilla->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  rejilla->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The header gives its size hint, as the grid has not been laid out yet. With a header of 25, a
  // frame of 1 and three rows of 30, the height is 25 + 2 + 90 = 117. The width has no such header
  // to add, because the vertical one is hidden.
  int alto = rejilla->horizontalHeader()->sizeHint().height() + 2 * rejilla->frameWidth();
  for (int f = 0; f < rejilla->rowCount(); ++f) alto += rejilla->rowHeight(f);
  int ancho = 2 * rejilla->frameWidth();
  for (int c = 0; c < rejilla->columnCount(); ++c) ancho += rejilla->columnWidth(c);
  rejilla->setFixedSize(ancho, alto);
  return rejilla;
}

// A picture as high as its width asks, so that a row of them takes only the room they fill.
class TImagenSvg : public QSvgWidget {
 public:
  using QSvgWidget::QSvgWidget;
  bool hasHeightForWidth() const override { return true; }
  // The product comes before the division, as these are integers and the ratio alone would be cut
  // to a whole number: a drawing of 600 by 400 shown 300 wide asks for 300 * 400 / 600 = 200. A
  // drawing without a size of its own is taken as 3 to 2, which also keeps a zero width out of the
  // division.
  int heightForWidth(int ancho) const override {
    const QSize propio = renderer()->defaultSize();
    return propio.isEmpty() ? ancho * 2 / 3 : ancho * propio.height() / propio.width();
  }
};

// The marks of the map's cells coloured, and each cell's p-values in its hint.
void ColorearMarcas(QTableWidget& rejilla, const t_mapa_sumario& mapa) {
  for (std::size_t b = 0; b < mapa.celdas.size(); ++b)
    for (std::size_t i = 0; i < mapa.celdas[b].size(); ++i) {
      const t_celda_sumario& c = mapa.celdas[b][i];
      // Row b is the same label in the grid and in the summary, so the grid must come from the
      // same summary and map. The marks start after two other columns: cell 0 of the summary is in
      // column 2 of the grid. item() gives null where the grid has no cell, and that mark is
      // passed over.
      QTableWidgetItem* celda = rejilla.item(int(b), int(i) + 2);
      if (celda == nullptr) continue;
      for (const t_color_marca& color : colores_marca)
        if (c.marca == color.marca) {
          celda->setForeground(color.texto);
          if (color.fondo.isValid()) celda->setBackground(color.fondo);
        }
      // The p-values compare a label with the baseline, so the baseline's own row gets no hint.
      if (b == mapa.baseline) continue;
      // NaN stands for a test that was not made; it must be found with isnan, since NaN is not
      // equal even to itself.
      celda->setToolTip(std::isnan(c.p) ? QString("No test: every run of both has the same value")
                                        : Q("p-value " + FormatoGeneral(c.p, 4) +
                                            ", Holm-corrected " + FormatoGeneral(c.p_holm, 4)));
    }
}

// The text wraps, so that a long path does not widen the page, and can be selected with the mouse
// to copy it.
QLabel* Texto(const QString& texto, QWidget* padre, bool negrita = false) {
  auto* etiqueta = new QLabel(texto, padre);
  etiqueta->setWordWrap(true);
  etiqueta->setTextInteractionFlags(Qt::TextSelectableByMouse);
  if (negrita) {
    QFont f = etiqueta->font();
    f.setBold(true);
    etiqueta->setFont(f);
  }
  return etiqueta;
}

// One line for each front, all in one label. A time of NaN means that none was recorded, and the
// line says so instead of printing a number.
QString TextoFrentes(const std::vector<t_frente_leido>& frentes) {
  if (frentes.empty()) return "No exact front in exact/: the page says why.";
  QStringList lineas;
  for (const t_frente_leido& f : frentes)
    lineas << Q("Exact front " + f.fichero.filename().string() + ": " +
                std::to_string(f.puntos) + " points, " +
                (std::isnan(f.milisegundos)
                     ? std::string("time not recorded")
                     : "computed in " + FormatoGeneral(f.milisegundos, 3) + " ms") +
                ".");
  return lineas.join("\n");
}

// A picture from its SVG file, drawn at the widget's size without stretching it; a file missing
// or not SVG shows why, naming it.
QWidget* Imagen(const fs::path& fichero, QWidget* padre) {
  // This name is for messages and the hint only; the picture is read from fichero itself.
  const QString nombre = Q("plots/" + fichero.filename().string());
  if (fs::is_regular_file(fichero)) {
    auto* imagen = new TImagenSvg(Q(fichero.string()), padre);
    if (imagen->renderer()->isValid()) {
      imagen->renderer()->setAspectRatioMode(Qt::KeepAspectRatio);
      imagen->setObjectName(Q(fichero.stem().string()));
      imagen->setToolTip(nombre);
      imagen->setMinimumSize(240, 160);
      // The pictures of a row share its width, and their height follows from heightForWidth. The
      // flag is set by hand because a new policy starts without it.
      QSizePolicy medida(QSizePolicy::Expanding, QSizePolicy::Preferred);
      medida.setHeightForWidth(true);
      imagen->setSizePolicy(medida);
      return imagen;
    }
    // Whether the file is valid SVG is known only once the widget has loaded it. A widget refused
    // here is already a child of the page, and would stay on it as an empty stray if it were not
    // deleted.
    delete imagen;
    return Texto(nombre + " cannot be read as an SVG picture.", padre);
  }
  return Texto(nombre + " is missing (a build without pictures makes none).", padre);
}

// A tab's page in a scroll area, for a window smaller than its tables and pictures.
QScrollArea* Desplazable(QWidget* pagina) {
  // setWidget makes the page a child of the scroll area, so deleting the area deletes the page and
  // all in it. Qt asks for the page's layout to be set before this call, which is why the callers
  // fill the page first. The area itself has no parent until addTab takes it.
  auto* desplazable = new QScrollArea;
  desplazable->setWidgetResizable(true);
  desplazable->setFrameShape(QFrame::NoFrame);
  desplazable->setWidget(pagina);
  return desplazable;
}

}  // namespace

TResultadosEstudio::TResultadosEstudio(QWidget* parent)
    : QWidget(parent), abrir_url_([](const QUrl& url) { return QDesktopServices::openUrl(url); }) {
  lblMensaje = new QLabel(this);
  lblMensaje->setWordWrap(true);
  lblMensaje->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblMensaje->setStyleSheet("color: #a40000");
  lblMensaje->hide();
  pgResultados = new QTabWidget(this);
  btnAbrirPagina = new QPushButton("Open Page", this);
  btnAbrirPagina->setToolTip("Open the report's page, index.html, in the browser");
  btnAbrirCarpeta = new QPushButton("Open Folder", this);
  btnAbrirCarpeta->setToolTip("Open the study's folder in the file manager");
  // carpeta_ is still empty here; Mostrar turns each button on once it has found what that button
  // opens.
  btnAbrirPagina->setEnabled(false);
  btnAbrirCarpeta->setEnabled(false);

  auto* columna = new QVBoxLayout(this);
  columna->setContentsMargins(0, 0, 0, 0);
  columna->addWidget(lblMensaje);
  // The stretch gives the tabs all the spare height.
  columna->addWidget(pgResultados, 1);
  auto* botones = new QHBoxLayout;
  botones->addStretch(1);
  botones->addWidget(btnAbrirPagina);
  botones->addWidget(btnAbrirCarpeta);
  columna->addLayout(botones);

  connect(btnAbrirPagina, &QPushButton::clicked, this, &TResultadosEstudio::btnAbrirPaginaClick);
  connect(btnAbrirCarpeta, &QPushButton::clicked, this, &TResultadosEstudio::btnAbrirCarpetaClick);
}

void TResultadosEstudio::Vaciar() {
  tablas_.clear();
  while (pgResultados->count() > 0) {
    QWidget* pestana = pgResultados->widget(0);
    // removeTab takes the page out but does not delete it, so that is done here, along with its
    // tables and pictures. The remaining tabs move down one place each time, so index 0 is the
    // next one until none is left.
    pgResultados->removeTab(0);
    delete pestana;
  }
  lblMensaje->clear();
  lblMensaje->hide();
}

// There is one message at a time: a new text replaces the last, and Vaciar hides it at the next
// Mostrar.
void TResultadosEstudio::Avisar(const QString& texto) {
  lblMensaje->setText(texto);
  lblMensaje->show();
}

bool TResultadosEstudio::Mostrar(const fs::path& carpeta_estudio) {
  Vaciar();
  carpeta_ = carpeta_estudio;
  // This depends on the folder alone, so a study whose report cannot be read can still be opened
  // to look into it. The page's button waits until the tabs are built.
  btnAbrirCarpeta->setEnabled(fs::is_directory(carpeta_));
  btnAbrirPagina->setEnabled(false);
  t_informe_leido informe;
  try {
    informe = LeerInformeEstudio(carpeta_);
  } catch (const std::exception& error) {
    Avisar("The study's results cannot be shown: " + Q(error.what()) +
           " Make the report again (\"Report\", or gorv-cli study report).");
    return false;
  }
  const t_estudio& estudio = informe.estudio;
  // The index m is the same map in the study, the summary, the fronts and both lists of pictures;
  // these must keep one order and one length.
  for (std::size_t m = 0; m < estudio.mapas.size(); ++m) {
    const QString mapa = Q(NombreMapa(estudio.mapas[m]));
    auto* pestana = new QWidget;
    auto* columna = new QVBoxLayout(pestana);
    // The leading :: is needed: inside the class the plain name finds the member TablaMapa(int),
    // which hides the free function.
    const t_tabla tabla = ::TablaMapa(estudio, informe.sumario, m);
    columna->addWidget(Texto(Q(tabla.titulo), pestana, true));
    QTableWidget* rejilla = TablaWidget(tabla, pestana);
    rejilla->setObjectName("sgSumario_" + mapa);
    ColorearMarcas(*rejilla, informe.sumario.mapas[m]);
    rejilla->setToolTip("Double-click a label's row to show its runs in the editor");
    // Whatever column is clicked, the label is read from column 0 of the row. The captured pointer
    // cannot outlive the grid, as the grid itself sends the signal and its connection ends with
    // it.
    connect(rejilla, &QTableWidget::cellDoubleClicked, this, [this, rejilla, mapa](int fila, int) {
      emit MostrarEjecuciones(mapa, rejilla->item(fila, 0)->text());
    });
    // One table is added for each tab and in the same order, which is what lets TablaMapa(int)
    // take a tab's number.
    tablas_.push_back(rejilla);
    columna->addWidget(rejilla, 0, Qt::AlignLeft);
    columna->addWidget(Texto(TextoFrentes(informe.frentes[m]), pestana));
    auto* imagenes = new QHBoxLayout;
    for (const fs::path& fichero : informe.imagenes[m]) imagenes->addWidget(Imagen(fichero, pestana), 1);
    columna->addLayout(imagenes);
    // The differences with the baseline and the four objectives, three a row under them.
    auto* mas = new QGridLayout;
    // Picture i goes to row i / 3 and column i % 3: the fifth, i = 4, is in row 1, column 1.
    for (std::size_t i = 0; i < informe.mas_imagenes[m].size(); ++i)
      mas->addWidget(Imagen(informe.mas_imagenes[m][i], pestana), int(i / 3), int(i % 3));
    // Equal stretch keeps the columns equally wide, so a last row with a single picture does not
    // spread it over the whole width.
    for (int c = 0; c < 3; ++c) mas->setColumnStretch(c, 1);
    columna->addLayout(mas);
    columna->addStretch(1);
    pgResultados->addTab(Desplazable(pestana), mapa);
  }

  auto* friedman = new QWidget;
  auto* columna = new QVBoxLayout(friedman);
  if (const std::optional<t_tabla> tabla = TablaFriedman(estudio, informe.sumario)) {
    columna->addWidget(Texto(Q(tabla->titulo), friedman, true));
    columna->addWidget(Texto(Q(tabla->nota), friedman));
    columna->addWidget(TablaWidget(*tabla, friedman), 0, Qt::AlignLeft);
    columna->addWidget(Texto("Every indicator, as friedman.csv holds it:", friedman));
    // The first row of the file holds the column names and the rest are data; this relies on
    // friedman having at least that first row whenever there is a test to show.
    t_tabla todos;
    todos.cabecera = informe.friedman[0];
    todos.filas.assign(informe.friedman.begin() + 1, informe.friedman.end());
    columna->addWidget(TablaWidget(todos, friedman), 0, Qt::AlignLeft);
  } else {
    columna->addWidget(
        Texto("Friedman's test compares the labels over the maps: it needs two maps or more.",
              friedman));
  }
  columna->addStretch(1);
  pgResultados->addTab(Desplazable(friedman), "Friedman");

  // This tab exists only when the report has a summary of four objectives. Its tables are neither
  // added to tablas_ nor connected to the double-click, and their names start with "sgCuatro_" so
  // that they differ from the map tabs' tables.
  if (informe.sumario4) {
    auto* cuatro = new QWidget;
    auto* lista = new QVBoxLayout(cuatro);
    lista->addWidget(Texto(Q(NotaCuatroObjetivos()), cuatro));
    for (std::size_t m = 0; m < estudio.mapas.size(); ++m) {
      const t_tabla tabla = ::TablaMapa(estudio, *informe.sumario4, m);
      lista->addWidget(Texto(Q(tabla.titulo) + ", four objectives", cuatro, true));
      QTableWidget* rejilla = TablaWidget(tabla, cuatro);
      rejilla->setObjectName("sgCuatro_" + Q(NombreMapa(estudio.mapas[m])));
      ColorearMarcas(*rejilla, informe.sumario4->mapas[m]);
      lista->addWidget(rejilla, 0, Qt::AlignLeft);
    }
    lista->addStretch(1);
    pgResultados->addTab(Desplazable(cuatro), "Four objectives");
  }
  // A missing page is no failure of the results: the tabs stay, the message names the file and the
  // answer is still true.
  btnAbrirPagina->setEnabled(fs::is_regular_file(carpeta_ / "index.html"));
  if (!btnAbrirPagina->isEnabled()) Avisar(Q((carpeta_ / "index.html").string()) + " is missing.");
  return true;
}

void TResultadosEstudio::btnAbrirPaginaClick() {
  const fs::path pagina = carpeta_ / "index.html";
  // fromLocalFile makes a proper file URL of the path, escaping characters such as "#" that would
  // otherwise have a meaning in it.
  if (!abrir_url_(QUrl::fromLocalFile(Q(pagina.string()))))
    Avisar(Q(pagina.string()) + " could not be opened in the browser.");
}

void TResultadosEstudio::btnAbrirCarpetaClick() {
  if (!abrir_url_(QUrl::fromLocalFile(Q(carpeta_.string()))))
    Avisar(Q(carpeta_.string()) + " could not be opened in the file manager.");
}
