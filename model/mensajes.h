#pragma once
// How the model and the searches speak to the user: the caller decides (a message box in the
// windows, a printed line on the command line, a recorder in tests).

#include <string>

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const std::string& text) = 0;
};
