#pragma once
// The background image of the hex map tests: a scratch folder holding it as the current
// folder, and the editor's map shown over it.

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

#include "hexmap.h"

// A 545 x 640 picture of one colour with a marker pixel at (12, 10), the centre of cell
// (1, 1) at radius 12.
inline QImage Imagen() {
  QImage imagen(545, 640, QImage::Format_RGB32);
  imagen.fill(QColor(0x20, 0xC0, 0x40));
  imagen.setPixelColor(12, 10, QColor(0xF0, 0x10, 0xE0));
  return imagen;
}

// Runs in a scratch folder holding "fondo.bmp", as the editor reads images by bare name
// from the current folder.
class CarpetaConImagen {
 public:
  CarpetaConImagen() : anterior_(QDir::currentPath()) {
    QVERIFY(carpeta_.isValid());
    QVERIFY(Imagen().save(carpeta_.filePath("fondo.bmp"), "BMP"));
    QVERIFY(QDir::setCurrent(carpeta_.path()));
  }
  ~CarpetaConImagen() { QDir::setCurrent(anterior_); }

 private:
  QTemporaryDir carpeta_;
  QString anterior_;
};

// The editor's map: 30 x 30 cells of radius 12, shown over the scratch image.
inline void MapaSobreImagen(THexMap& mapa) {
  mapa.setHexRadius(12);
  mapa.setHexColumns(30);
  mapa.setHexRows(30);
  mapa.setMapImageName("fondo.bmp");
  mapa.setNoMapImage(false);
}
