#pragma once
// The study's pictures drawn onto any QPainter device: an image, an SVG generator, a widget.
// The PNG and the SVG of a picture come from one call of the same function, so they show the
// same thing.

#include <QColor>
#include <QPainter>
#include <QRectF>
#include <QSize>
#include <filesystem>
#include <functional>
#include <string>

#include "graficos.h"

// Each picture fills `marco` (background included) with its title, axes, data and legend.
void DibujarAlcance(QPainter& p, const QRectF& marco, const t_grafico_alcance& grafico);
void DibujarCajas(QPainter& p, const QRectF& marco, const t_grafico_cajas& grafico);
void DibujarConvergencia(QPainter& p, const QRectF& marco, const t_grafico_convergencia& grafico);
void DibujarRangos(QPainter& p, const QRectF& marco, const t_grafico_rangos& grafico);
void DibujarDiferencias(QPainter& p, const QRectF& marco, const t_grafico_diferencias& grafico);
void DibujarParalelas(QPainter& p, const QRectF& marco, const t_grafico_paralelas& grafico);

// The colour, line style and marker of the label at `indice` (from 0): a fixed palette safe for
// the common colour-blindnesses, and a style and marker of their own so that labels part in
// greyscale too. The first twelve labels have twelve different (style, marker) pairs.
QColor ColorEtiqueta(int indice);
Qt::PenStyle TrazoEtiqueta(int indice);
enum class t_marcador { circulo, cuadrado, triangulo, rombo, triangulo_abajo, estrella };
t_marcador MarcadorEtiqueta(int indice);
// A filled marker of `radio` centred on `centro`, ringed in white so it shows over lines.
void DibujarMarcador(QPainter& p, QPointF centro, t_marcador marcador, const QColor& color,
                     double radio);
// The exact front's colour.
QColor ColorExacto();

// Draws one picture as an SVG document (with `titulo`, unless the format leaves titles out, and
// `descripcion` as the document's title and description), a PNG image on white and a PDF
// document, at the format's sizes. `titulo` also names the picture in errors.
t_grafico_en_memoria GraficoEnMemoria(const t_formato_grafico& formato, const std::string& titulo,
                                      const std::string& descripcion,
                                      const std::function<void(QPainter&, const QRectF&)>& dibujar);
