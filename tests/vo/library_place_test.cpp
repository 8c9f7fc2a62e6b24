// Where the library lives: inside VOMotionConfig.dll, unexported, and in no
// binary that also loads the module (such a process would hold two
// paint-cache managers). Read from the binaries' PE headers and symbol
// tables.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "ChildProcess.h"

namespace {

// Reads a binary into memory, finds its PE headers and answers which names it exports, imports and
// holds in its symbol table. Names are reached through relative virtual addresses that are turned
// into file offsets, with null or an empty string for an address outside the file. The constructor
// sets nt_ only when both signatures match, so callers must check valid() before asking for any
// list. nt_ points into data_, which therefore must not change afterwards. The tests combine these
// lists to decide where the library's code is linked.
class PeImage {
public:
  explicit PeImage(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    // A file that cannot be opened gives empty data and ends here, so a missing binary is reported
    // as invalid.
    if (data_.size() < sizeof(IMAGE_DOS_HEADER)) return;
    const auto* dos = At<IMAGE_DOS_HEADER>(0);
    if (!dos || dos->e_magic != IMAGE_DOS_SIGNATURE) return;
    nt_ = At<IMAGE_NT_HEADERS32>(dos->e_lfanew);
    if (!nt_ || nt_->Signature != IMAGE_NT_SIGNATURE) nt_ = nullptr;
  }
  bool valid() const { return nt_ != nullptr; }

  std::vector<std::string> Exports() const {
    std::vector<std::string> names;
    const auto* dir = Directory<IMAGE_EXPORT_DIRECTORY>(IMAGE_DIRECTORY_ENTRY_EXPORT);
    if (!dir) return names;
    for (DWORD i = 0; i < dir->NumberOfNames; ++i) {
      // AddressOfNames leads to an array of 4-byte addresses, one for each name. Functions
      // exported by ordinal alone have no entry there and are not listed.
      const DWORD* rva = AtRva<DWORD>(dir->AddressOfNames + 4 * i);
      if (rva) names.push_back(StringAtRva(*rva));
    }
    return names;
  }

  std::vector<std::string> Imports() const {
    std::vector<std::string> names;
    const auto* desc = Directory<IMAGE_IMPORT_DESCRIPTOR>(IMAGE_DIRECTORY_ENTRY_IMPORT);
    // The descriptor array has no count: an entry with Name 0 ends it. Next gives null at the end
    // of the file, which stops the loop too. Delay-loaded DLLs are in another directory and do not
    // appear here.
    for (; desc && desc->Name != 0; desc = Next(desc)) names.push_back(StringAtRva(desc->Name));
    return names;
  }

  // Names in the COFF symbol table that the linker leaves in the image.
  std::vector<std::string> Symbols() const {
    std::vector<std::string> names;
    const DWORD table = nt_->FileHeader.PointerToSymbolTable;
    const DWORD count = nt_->FileHeader.NumberOfSymbols;
    if (table == 0) return names;
    // The string table follows directly after the symbols, which take 18 bytes each. With a table
    // at 1000 and 10 symbols it starts at 1180.
    const size_t strings = table + static_cast<size_t>(count) * 18;
    for (DWORD i = 0; i < count; ++i) {
      const size_t at = table + static_cast<size_t>(i) * 18;
      if (at + 18 > data_.size()) break;
      const char* entry = data_.data() + at;
      DWORD zeroes, offset;
      // Records of 18 bytes are not aligned to 4, so the two fields are copied out and not read
      // through a DWORD pointer.
      std::memcpy(&zeroes, entry, 4);
      std::memcpy(&offset, entry + 4, 4);
      // A name of up to 8 characters sits in the record itself, without a terminator when it fills
      // all 8. Four zero bytes at the front mean that the next four are an offset into the string
      // table.
      if (zeroes != 0)
        names.emplace_back(entry, strnlen(entry, 8));
      else if (strings + offset < data_.size())
        names.emplace_back(data_.data() + strings + offset);
      // Byte 17 counts the auxiliary records after this symbol, which hold no names. At i = 5 with
      // two of them, i becomes 7 and the loop's own step goes on to 8.
      i += static_cast<unsigned char>(entry[17]);  // auxiliary records
    }
    return names;
  }

private:
  template <class T>
  const T* At(size_t offset) const {
    return offset + sizeof(T) <= data_.size() ? reinterpret_cast<const T*>(data_.data() + offset)
                                              : nullptr;
  }
  size_t OffsetOfRva(DWORD rva) const {
    const auto* section = IMAGE_FIRST_SECTION(nt_);
    for (WORD i = 0; i < nt_->FileHeader.NumberOfSections; ++i, ++section) {
      // Either size can be the larger one: raw data is padded to the file alignment, while
      // zero-filled data exists in memory only.
      const DWORD size = std::max(section->Misc.VirtualSize, section->SizeOfRawData);
      if (rva >= section->VirtualAddress && rva < section->VirtualAddress + size)
        return rva - section->VirtualAddress + section->PointerToRawData;
    }
    // The file size stands for "in no section". At then finds no room for a T and gives null, and
    // StringAtRva gives an empty string.
    return data_.size();
  }
  template <class T>
  const T* AtRva(DWORD rva) const {
    return At<T>(OffsetOfRva(rva));
  }
  template <class T>
  const T* Directory(int index) const {
    const IMAGE_DATA_DIRECTORY& d = nt_->OptionalHeader.DataDirectory[index];
    return d.VirtualAddress ? AtRva<T>(d.VirtualAddress) : nullptr;
  }
  template <class T>
  const T* Next(const T* p) const {
    const size_t offset = reinterpret_cast<const char*>(p + 1) - data_.data();
    return At<T>(offset);
  }
  std::string StringAtRva(DWORD rva) const {
    const size_t offset = OffsetOfRva(rva);
    if (offset >= data_.size()) return "";
    return std::string(data_.data() + offset, strnlen(data_.data() + offset, data_.size() - offset));
  }

  std::vector<char> data_;
  const IMAGE_NT_HEADERS32* nt_ = nullptr;
};

bool Contains(const std::string& s, const char* part) { return s.find(part) != std::string::npos; }

bool AnyContains(const std::vector<std::string>& names, const char* part) {
  return std::any_of(names.begin(), names.end(),
                     [&](const std::string& s) { return Contains(s, part); });
}

bool ImportsModule(const PeImage& image) {
  // DLL names are compared without regard to case, as Windows does when it loads them.
  for (const std::string& name : image.Imports())
    if (lstrcmpiA(name.c_str(), "VOMotionConfig.dll") == 0) return true;
  return false;
}

bool HoldsLibrary(const PeImage& image) {
  // This relies on the symbol table being left in the binary. An image stripped of it counts as
  // not holding the library.
  return AnyContains(image.Symbols(), "Cvo");
}

TEST(LibraryPlace, ModuleHoldsTheLibraryAndExportsNoneOfIt) {
  const PeImage module(BinFolder() + "VOMotionConfig.dll");
  ASSERT_TRUE(module.valid());
  const auto symbols = module.Symbols();
  for (const char* name : {"CvoDoubleBufferManager", "CvoPopupButton"})
    EXPECT_TRUE(AnyContains(symbols, name)) << name;
  const auto exports = module.Exports();
  // Without this check, an export table that could not be read would let the loop below pass with
  // nothing to look at.
  EXPECT_FALSE(exports.empty());
  for (const std::string& name : exports) EXPECT_FALSE(Contains(name, "Cvo")) << name;
}

TEST(LibraryPlace, TheClassLibraryExportsTheButtonsToolTipAndImageList) {
  const PeImage core(BinFolder() + "AfxCore.dll");
  ASSERT_TRUE(core.valid());
  // The numbers belong to the mangled names, where each class name follows its length:
  // CToolTipCtrl has 12 letters and CImageList 10.
  for (const char* name : {"12CToolTipCtrl", "10CImageList"})
    EXPECT_TRUE(AnyContains(core.Exports(), name)) << name;
}

TEST(LibraryPlace, NoBinaryBothLoadsTheModuleAndHoldsTheLibrary) {
  // The counts prove that the scan found something. In an empty folder the loop would make no
  // comparison at all and still pass.
  int modules = 0, holders = 0;
  for (const char* pattern : {"*.exe", "*.dll"}) {
    WIN32_FIND_DATAA found;
    HANDLE search = FindFirstFileA((BinFolder() + pattern).c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) continue;
    do {
      const PeImage image(BinFolder() + found.cFileName);
      if (!image.valid()) continue;
      const bool imports = ImportsModule(image);
      const bool holds = HoldsLibrary(image);
      modules += imports;
      holders += holds;
      EXPECT_FALSE(imports && holds) << found.cFileName;
    } while (FindNextFileA(search, &found));
    FindClose(search);
  }
  // The module, this test; the demo host and the page tests load the module.
  EXPECT_GE(holders, 2);
  EXPECT_GE(modules, 1);
}

}  // namespace
