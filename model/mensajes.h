#pragma once
// How the model and the searches speak to the user: the caller decides (a message box in the
// windows, a printed line on the command line, a recorder in tests).

#include <string>
#include <vector>

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  virtual void show(const std::string& text) = 0;
  // The command line names what a run saved where a window asks to be closed to show it.
  virtual bool on_command_line() const { return false; }
};

// Keeps what it is told, in order, for a caller that shows it later or not at all.
class MensajesGuardados : public MessageSink {
 public:
  void show(const std::string& text) override { mensajes.push_back(text); }
  std::vector<std::string> mensajes;
};
