#pragma once
// Numeric options whose refusal names the option and the numbers it takes, in plain words
// ("--jobs takes a whole number of at least 1, not '0'"), instead of CLI11's ranges of doubles.

#include <CLI/CLI.hpp>

#include <cmath>
#include <limits>
#include <string>
#include <type_traits>

#include "texto.h"

// A whole number from `least` to `most`, read as CLI11 reads a T.
template <typename T>
CLI::Validator WholeNumber(const std::string& option, T least,
                           T most = std::numeric_limits<T>::max()) {
  const bool open_above = most == std::numeric_limits<T>::max();
  const bool any = std::is_signed_v<T> && least == std::numeric_limits<T>::min() && open_above;
  const std::string range = open_above && !any
                                ? "of at least " + std::to_string(least)
                                : "from " + std::to_string(least) + " to " + std::to_string(most);
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        long double value = 0;
        T whole{};
        // CLI11 reads "-1" as an unsigned type's largest value.
        const bool sign = std::is_unsigned_v<T> && text.find('-') != std::string::npos;
        if (!sign && CLI::detail::lexical_cast(text, whole) && whole >= least && whole <= most)
          return "";
        // One above the type's limit is told by its limit, which "at least" does not say.
        const bool above = CLI::detail::lexical_cast(text, value) && value > (long double)most;
        return option + " takes a whole number " + range + ", not '" + text + "'" +
               (above && range.starts_with("of") ? " (at most " + std::to_string(most) + ")" : "");
      },
      any ? "" : range.substr(range.find(' ') + 1));
}

// Any number CLI11 reads as a double (inf and nan too: a study takes them), or with `above` <
// `below` one strictly between them.
inline CLI::Validator RealNumber(const std::string& option, double above = NAN,
                                 double below = NAN) {
  const bool any = std::isnan(above);
  const std::string range = any ? std::string("a number")
                                : "a number between " + FormatoGeneral(above) + " and " +
                                      FormatoGeneral(below) + " (both excluded)";
  return CLI::Validator(
      [=](std::string& text) -> std::string {
        double value = 0;
        if (CLI::detail::lexical_cast(text, value) && (any || (value > above && value < below)))
          return "";
        return option + " takes " + range + ", not '" + text + "'";
      },
      any ? "" : "in (" + FormatoGeneral(above) + ", " + FormatoGeneral(below) + ")");
}

// CLI11 puts the option's name before a validator's text, which names it already.
inline std::string PlainFailure(const CLI::App* app, const CLI::Error& error) {
  const std::string what = error.what();
  std::string text = CLI::FailureMessage::simple(app, error);
  const std::size_t colon = what.find(": ");
  if (colon != std::string::npos && what.compare(colon + 2, colon, what, 0, colon) == 0)
    text.erase(0, colon + 2);
  return text;
}
