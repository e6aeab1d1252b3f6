#pragma once
// A study's results as the study window shows them, read from the report in its folder: a tab
// per map with its summary table (the page's, from TablaMapa), its exact front's size and time
// and its three pictures from their SVG files; a tab of Friedman's test; "Open Page" and "Open
// Folder". A double-click on a row of a map's table asks for that label's runs of the map.

#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QTabWidget>
#include <QTableWidget>
#include <QUrl>
#include <QWidget>
#include <filesystem>
#include <functional>
#include <vector>

class TResultadosEstudio : public QWidget {
  Q_OBJECT

 public:
  explicit TResultadosEstudio(QWidget* parent = nullptr);

  // Reads the report of the study folder and shows it. A folder without a report, or with a file
  // of it that cannot be read, shows the reason, naming the file, in lblMensaje and no tabs;
  // false then.
  bool Mostrar(const std::filesystem::path& carpeta_estudio);

  // How "Open Page" and "Open Folder" open their URL: the desktop's (QDesktopServices) unless
  // replaced, as tests do.
  using t_abrir_url = std::function<bool(const QUrl&)>;
  void PonerAbrirUrl(t_abrir_url abrir) { abrir_url_ = std::move(abrir); }

  // The table of map `mapa` (in the order of the tabs), for those that read it.
  QTableWidget* TablaMapa(int mapa) const { return tablas_.at(std::size_t(mapa)); }

  QLabel* lblMensaje;
  QTabWidget* pgResultados;
  QPushButton* btnAbrirPagina;
  QPushButton* btnAbrirCarpeta;

 signals:
  // A cell of map `mapa`'s table was double-clicked on the row of `etiqueta`.
  void MostrarEjecuciones(QString mapa, QString etiqueta);

 private slots:
  void btnAbrirPaginaClick();
  void btnAbrirCarpetaClick();

 private:
  void Vaciar();
  void Avisar(const QString& texto);

  std::filesystem::path carpeta_;
  t_abrir_url abrir_url_;
  std::vector<QTableWidget*> tablas_;
};
