// What the typed streams throw, by value. The message is always empty.
#pragma once

#include <string>

class CvoStreamException {
public:
  CvoStreamException() = default;
  CvoStreamException(const CvoStreamException&) = default;
  CvoStreamException& operator=(const CvoStreamException&) = default;
  virtual ~CvoStreamException() = default;

  virtual const char* What() const { return message_.c_str(); }

private:
  std::string message_;
};

// The stream ended inside a value or a header.
class CvoEndOfStreamException : public CvoStreamException {
public:
  CvoEndOfStreamException() = default;
  CvoEndOfStreamException(const CvoEndOfStreamException&) = default;
  CvoEndOfStreamException& operator=(const CvoEndOfStreamException&) = default;
};
