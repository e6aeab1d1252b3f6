/*
 * Turns numbers into text and text into numbers, and cuts folders and extensions off file names,
 * with no state kept between calls. The parsers take a text whole or not at all: a number followed
 * by letters is refused. EnteroDeTexto reports that with an empty result, on which ParsearEntero
 * throws; ParsearReal checks the grammar with EsDecimal before it converts.
 */
#include "texto.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <stdexcept>

namespace {

std::string_view SinBlancos(std::string_view texto) {
  const auto blanco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!texto.empty() && blanco(texto.front())) texto.remove_prefix(1);
  while (!texto.empty() && blanco(texto.back())) texto.remove_suffix(1);
  return texto;
}

bool EsDigito(char c) {
  return c >= '0' && c <= '9';
}

[[noreturn]] void ErrorEntero(std::string_view texto) {
  throw std::invalid_argument("'" + std::string(texto) + "' is not a valid integer value");
}

[[noreturn]] void ErrorReal(std::string_view texto) {
  throw std::invalid_argument("'" + std::string(texto) + "' is not a valid floating point value");
}

// Digits: [sign] int [. frac] [E [sign] exp], with at least one digit before the exponent.
bool EsDecimal(std::string_view s) {
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
  std::size_t digitos = 0;
  while (i < s.size() && EsDigito(s[i])) ++i, ++digitos;
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && EsDigito(s[i])) ++i, ++digitos;
  }
  // "5." and ".5" have a digit and pass; "." and "-" do not.
  if (digitos == 0) return false;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t exponente = 0;
    while (i < s.size() && EsDigito(s[i])) ++i, ++exponente;
    if (exponente == 0) return false;
  }
  return i == s.size();
}

}  // namespace

std::string FormatoGeneral(double valor, int digitos) {
  if (std::isnan(valor)) return "NAN";
  if (std::isinf(valor)) return valor > 0 ? "INF" : "-INF";
  // -0.0 compares equal too and loses its sign.
  if (valor == 0.0) return "0";

  // "%.*e" rounds to the requested significant digits and tells the decimal exponent.
  char buffer[64];
  // Rounding comes before the layout is chosen, as it can move the exponent: 9.99 to two digits
  // prints "1.0e+01" and ends as "10".
  std::snprintf(buffer, sizeof buffer, "%.*e", digitos - 1, valor);
  std::string_view texto(buffer);
  const bool negativo = texto.front() == '-';
  if (negativo) texto.remove_prefix(1);
  const std::size_t pos_e = texto.find('e');
  std::string cifras;
  // Keeping digits alone also drops the separator, whichever character the C locale made it.
  for (char c : texto.substr(0, pos_e))
    if (EsDigito(c)) cifras += c;
  const int exponente = std::atoi(std::string(texto.substr(pos_e + 1)).c_str());
  while (cifras.size() > 1 && cifras.back() == '0') cifras.pop_back();

  std::string salida = negativo ? "-" : "";
  // With digitos 3, 1234567 gives "1.23E6"; 0.00001 has exponent -5 and gives "1E-5".
  if (exponente < -4 || exponente >= digitos) {
    salida += cifras[0];
    if (cifras.size() > 1) salida += "." + cifras.substr(1);
    salida += "E" + std::to_string(exponente);
  } else if (exponente < 0) {
    // 0.00123 has exponent -3, so two zeros go between the point and "123".
    salida += "0." + std::string(static_cast<std::size_t>(-exponente - 1), '0') + cifras;
  } else {
    const auto enteras = static_cast<std::size_t>(exponente) + 1;
    // 1200 is "12" with four integer digits and gets two zeros; 12.5 is "125" with two and gets a
    // point after "12".
    if (cifras.size() <= enteras) {
      salida += cifras + std::string(enteras - cifras.size(), '0');
    } else {
      salida += cifras.substr(0, enteras) + "." + cifras.substr(enteras);
    }
  }
  return salida;
}

std::optional<std::int32_t> EnteroDeTexto(std::string_view texto) {
  std::string_view s = texto;
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  bool negativo = false;
  if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
    negativo = s.front() == '-';
    s.remove_prefix(1);
  }
  int base = 10;
  // The sign precedes the prefix: "-$1F" is -31. from_chars knows no prefix, so it is removed
  // here.
  if (!s.empty() && s.front() == '$') {
    base = 16;
    s.remove_prefix(1);
  } else if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
    base = 16;
    s.remove_prefix(2);
  }
  if (s.empty()) return std::nullopt;
  // In 64 bits, so that 2147483648 fits: "-2147483648" is accepted, while the same digits without
  // the sign are refused below.
  std::int64_t magnitud = 0;
  const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), magnitud, base);
  // from_chars takes a minus of its own, so "--5" arrives as -5 and is refused here.
  if (error != std::errc() || fin != s.data() + s.size() || magnitud < 0) return std::nullopt;
  const std::int64_t valor = negativo ? -magnitud : magnitud;
  if (valor < std::numeric_limits<std::int32_t>::min() ||
      valor > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(valor);
}

std::int32_t ParsearEntero(std::string_view texto) {
  const std::optional<std::int32_t> valor = EnteroDeTexto(texto);
  if (!valor) ErrorEntero(texto);
  return *valor;
}

long double ParsearReal(std::string_view texto) {
  std::string_view s = SinBlancos(texto);
  // from_chars alone would accept "inf" and "nan".
  if (!EsDecimal(s)) ErrorReal(texto);
  // from_chars accepts a leading minus but no plus.
  if (s.front() == '+') s.remove_prefix(1);
  long double valor = 0;
  const auto [fin, error] = std::from_chars(s.data(), s.data() + s.size(), valor);
  if (error != std::errc() || fin != s.data() + s.size() || !std::isfinite(valor)) ErrorReal(texto);
  return valor;
}

std::string CambiarExtension(std::string_view nombre, std::string_view extension) {
  // Whichever comes last decides: in "maps.v2/hill" it is the "/", so that dot starts no
  // extension.
  const std::size_t pos = nombre.find_last_of(".\\:/");
  if (pos != std::string_view::npos && nombre[pos] == '.')
    return std::string(nombre.substr(0, pos)) + std::string(extension);
  return std::string(nombre) + std::string(extension);
}

std::string NombreSinCarpetaNiExtension(std::string_view nombre) {
  const std::size_t carpeta = nombre.find_last_of("\\:/");
  if (carpeta != std::string_view::npos) nombre.remove_prefix(carpeta + 1);
  return CambiarExtension(nombre, "");
}

std::string TextoExacto(double valor) {
  // to_chars writes "-nan" for a NaN whose sign bit is set (inf - inf gives one); a NaN has no
  // sign to tell, and readers should see one text for it.
  if (std::isnan(valor)) return "nan";
  char texto[64];
  const auto [fin, error] = std::to_chars(texto, texto + sizeof texto, valor);
  (void)error;  // 64 characters hold any double
  // to_chars writes no terminating zero, so the end comes from fin.
  return std::string(texto, fin);
}
