#pragma once
// A file that cannot be read or written: the text names the file and what is wrong.

#include <stdexcept>
#include <string>

class ErrorFichero : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
