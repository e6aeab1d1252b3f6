#pragma once
// Number text and file-name helpers shared by every file writer and window.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A real in the general format: at most `digitos` significant digits, no trailing zeros, a
// point as separator, and scientific notation (1E-6, 1.5E20) only below 0.0001 or past
// `digitos` integer digits.
std::string FormatoGeneral(double valor, int digitos = 15);

// The shortest text that reads back as the same double, for files other programs read; "nan"
// for any NaN, whatever its sign bit.
std::string TextoExacto(double valor);

// A whole number as the windows read one (decimal, or hexadecimal after "$" or "0x");
// throws std::invalid_argument "'abc' is not a valid integer value".
std::int32_t ParsearEntero(std::string_view texto);
// The same, with nothing for a text that is not one.
std::optional<std::int32_t> EnteroDeTexto(std::string_view texto);

// A decimal number with a point as separator, as settings hold them; throws
// std::invalid_argument "'abc' is not a valid floating point value".
long double ParsearReal(std::string_view texto);

// Replaces the extension: the part from the last "." that follows the last folder separator
// ("\", ":" or "/"); a name without one gets the extension appended. `extension` carries its
// own dot.
std::string CambiarExtension(std::string_view nombre, std::string_view extension);

// The name without its folder and extension ("C:\\maps\\hill.mpc" and "maps/hill.mpc" give
// "hill"), by the same separators as CambiarExtension.
std::string NombreSinCarpetaNiExtension(std::string_view nombre);
