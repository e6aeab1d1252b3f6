#pragma once
// The pictures' axes: a little more than the data's range, with ticks at round values.

#include <QString>
#include <utility>
#include <vector>

// The range an axis shows and the distance between its ticks, 1, 2 or 5 times a power of ten.
struct t_escala_eje {
  double minimo;
  double maximo;
  double paso;
};

// The scale of data spanning [minimo, maximo]: that range widened by `holgura` of it on each
// side, so nothing sits on the frame, with a step for about `marcas` ticks. Ends not finite are
// ignored (both: 0 to 1); a single value is widened about itself, so every scale spans more
// than nothing. With `enteros` the step is a whole number (iterations, counts).
t_escala_eje EscalaDatos(double minimo, double maximo, double holgura = 0.04, int marcas = 6,
                     bool enteros = false);

// [minimo, maximo] made drawable: ends not finite are ignored (both: 0 to 1), a reversed range
// is turned round, and a span too narrow to split into ticks is widened about its centre.
std::pair<double, double> RangoDibujable(double minimo, double maximo);

// The ticks of a scale: the multiples of its step within its ends.
std::vector<double> MarcasDe(const t_escala_eje& escala);

// A tick's text: as many decimals as the step needs; powers of ten for huge or tiny values.
QString TextoMarca(double valor, double paso);
