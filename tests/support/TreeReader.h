// A tree view as the user sees it: one line per item in display order,
// indented two blanks per level ("Phase 1", "  Home Axis 1"), with each
// item's image and data.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <string>
#include <vector>

struct TreeLine {
  std::string text;  // indented
  int image;
  LPARAM data;
  HTREEITEM item;
};

std::vector<TreeLine> ReadTree(HWND tree);
// The lines' texts alone.
std::vector<std::string> TreeTexts(HWND tree);
// The first item whose text (without the indent) is `text`, or null.
HTREEITEM FindTreeItem(HWND tree, const std::string& text);
// The selected item's text without the indent, "" when none is selected.
std::string SelectedTreeText(HWND tree);
