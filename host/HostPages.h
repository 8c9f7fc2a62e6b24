// The pages and dialogs the demo host can show, as a table: each later page
// joins with one row.
#pragma once

#include <afxwin.h>

#include <functional>
#include <memory>
#include <string>

#include "MotionConfigCallback.h"

struct PageContext {
  CWnd* view;
  CWnd* frame;       // owner of the dialogs
  bool gallery;      // a gallery run: the host drives the simulation itself
  unsigned long board;
  unsigned long axis;
  MotionConfigCallback callback;
  void* callbackContext;
  std::function<void(const std::string&)> log;  // a line into the host's log
  bool interactive;  // neither a gallery nor a check run: a person answers
};

// One page the host created in its view.
class HostedPage {
public:
  virtual ~HostedPage() = default;
  virtual CWnd* Window() = 0;
  virtual void Apply(unsigned long /*flag*/) {}
  virtual void Refresh() {}
  virtual void ResetToDefaults() {}
  virtual void Add() {}
  // What the host checks after opening the page in the demo's check run:
  // empty when all is well, else what is wrong.
  virtual std::string Check() { return std::string(); }
  // The gallery's screenshots of this page: how many, and what to do
  // before each (e.g. move a dialog to another state); "" or a suffix for
  // the picture's name.
  virtual int Shots() { return 1; }
  virtual std::string PrepareShot(int /*shot*/) { return std::string(); }
  // Takes the picture with `capture`; a page whose shot shows a modal dialog
  // opens it, calls `capture` from inside its loop once it has painted, then
  // ends it.
  virtual void Shoot(int /*shot*/, const std::function<void()>& capture) { capture(); }
};

enum class PageScope { Board, Axis };

struct PageKind {
  const char* label;
  PageScope scope;
  std::unique_ptr<HostedPage> (*open)(const PageContext&);
  // Only under boards of this controller class (driver information 2080);
  // 0: under every board.
  unsigned long controllerClass = 0;
};

extern const PageKind kPageKinds[];
extern const size_t kPageKindCount;
