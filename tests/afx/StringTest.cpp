/*
 * Tests CString as a value type: building, copying, comparing, cutting, searching, editing,
 * formatting and loading from resources. Most checks pass the result through S and compare it with
 * a std::string, so length and content are tested together. Positions or counts beyond the text
 * are expected to be clamped or to give an empty string, not to fail. The buffer test also shows
 * the rule for direct writing: take the buffer, write within the requested size, then release it
 * so that the length is right again.
 */
#include <gtest/gtest.h>

#include "TestResources.h"
#include "afxwin.h"

#include <string>

namespace {
// Built by the C runtime before main, like the module's constant tables.
const CString g_staticString("built before main");

// Uses the stored length and does not stop at a terminator, so a wrong length shows up as a
// difference.
std::string S(const CString& s) { return std::string(static_cast<LPCSTR>(s), s.GetLength()); }
}  // namespace

TEST(CStringTest, StaticObjectBuiltBeforeMainHoldsItsText) {
  EXPECT_EQ("built before main", S(g_staticString));
}

TEST(CStringTest, CopiesAreIndependent) {
  CString a("abc");
  CString b(a);
  CString c;
  c = a;
  // Changing either copy must leave the original and the other copy as they were, whether it was
  // made by construction or by assignment.
  b.SetAt(0, 'x');
  c += "d";
  EXPECT_EQ("abc", S(a));
  EXPECT_EQ("xbc", S(b));
  EXPECT_EQ("abcd", S(c));
}

TEST(CStringTest, ConstructionForms) {
  EXPECT_EQ("", S(CString()));
  // A null pointer builds an empty string.
  EXPECT_EQ("", S(CString(static_cast<LPCSTR>(nullptr))));
  EXPECT_EQ("ab", S(CString("abcdef", 2)));
  EXPECT_EQ("---", S(CString('-', 3)));
  EXPECT_EQ(0, CString('-', 0).GetLength());
}

TEST(CStringTest, ConcatenationIncludingItself) {
  CString s("ab");
  // The source is the string's own buffer, so its text has to survive any reallocation that the
  // append causes.
  s += s;
  EXPECT_EQ("abab", S(s));
  // Mid(1) of "abab" is "bab", which gives "ababbab".
  s += s.Mid(1);
  EXPECT_EQ("ababbab", S(s));
  EXPECT_EQ("x-y", S(CString("x") + '-' + "y"));
  EXPECT_EQ("<ab>", S("<" + CString("ab") + ">"));
  // Growing one character at a time keeps the text intact.
  CString grown;
  std::string expected;
  for (int i = 0; i < 1000; ++i) {
    grown += static_cast<char>('a' + i % 26);
    expected += static_cast<char>('a' + i % 26);
  }
  EXPECT_EQ(expected, S(grown));
}

TEST(CStringTest, Comparisons) {
  CString abc("abc");
  EXPECT_TRUE(abc == "abc");
  EXPECT_TRUE("abc" == abc);
  EXPECT_TRUE(abc != "ABC");
  EXPECT_TRUE(abc < CString("abd"));
  EXPECT_TRUE(CString("") < abc);
  EXPECT_EQ(0, abc.CompareNoCase("ABC"));
  // Only the sign of the result matters. "abc" sorts before "abd" and after its own prefix "ab",
  // and null compares like an empty string.
  EXPECT_GT(0, abc.Compare("abd"));
  EXPECT_LT(0, abc.Compare("ab"));
  EXPECT_LT(0, abc.Compare(nullptr));
}

TEST(CStringTest, Extraction) {
  struct Case {
    const char* name;
    CString actual;
    const char* expected;
  };
  const CString s("0123456789");
  // Counts that reach past the end are cut to what is there: Mid(8, 5) of ten characters gives
  // "89". A negative count or a start past the end gives an empty string.
  const Case cases[] = {
      {"Left 3", s.Left(3), "012"},
      {"Left beyond", s.Left(20), "0123456789"},
      {"Left negative", s.Left(-1), ""},
      {"Mid 7", s.Mid(7), "789"},
      {"Mid 2,3", s.Mid(2, 3), "234"},
      {"Mid past end", s.Mid(12), ""},
      {"Mid count beyond", s.Mid(8, 5), "89"},
      {"Right 2", s.Right(2), "89"},
      {"Right beyond", s.Right(20), "0123456789"},
      {"SpanIncluding", CString("112abc").SpanIncluding("12"), "112"},
      {"SpanExcluding", CString("key=value").SpanExcluding("="), "key"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.expected, S(c.actual));
  }
}

TEST(CStringTest, Searching) {
  const CString s("a.b.c");
  EXPECT_EQ(1, s.Find('.'));
  // The start index is included in the search, and the result still counts from the beginning:
  // from 2 the next dot is at 3, and from 4 there is none.
  EXPECT_EQ(3, s.Find('.', 2));
  EXPECT_EQ(-1, s.Find('.', 4));
  // The terminator is not part of the text, so searching for it finds nothing.
  EXPECT_EQ(-1, s.Find('\0'));
  EXPECT_EQ(2, s.Find("b.c"));
  EXPECT_EQ(-1, s.Find("b.c", 3));
  EXPECT_EQ(3, s.ReverseFind('.'));
  EXPECT_EQ(-1, s.ReverseFind('x'));
  EXPECT_EQ(1, s.FindOneOf("xyz."));
}

TEST(CStringTest, Modification) {
  CString s("  Mixed Case \t");
  s.TrimLeft();
  s.TrimRight();
  EXPECT_EQ("Mixed Case", S(s));
  s.MakeUpper();
  EXPECT_EQ("MIXED CASE", S(s));
  s.MakeLower();
  EXPECT_EQ("mixed case", S(s));
  // Replace returns the number of replacements; "mixed case" contains two.
  EXPECT_EQ(2, s.Replace("e", "E"));
  EXPECT_EQ("mixEd casE", S(s));
  EXPECT_EQ(1, s.Remove(' '));
  EXPECT_EQ("mixEdcasE", S(s));
  // The insertion gives "mixEd-casE", and deleting the first three characters leaves "Ed-casE".
  s.Insert(5, "-");
  s.Delete(0, 3);
  EXPECT_EQ("Ed-casE", S(s));
  CString t("xxabcxx");
  t.TrimLeft('x');
  t.TrimRight("x");
  EXPECT_EQ("abc", S(t));
}

TEST(CStringTest, FormatGrowsToAnyLength) {
  CString s;
  // The last field is rounded to 3.1 and padded with zeros to five characters, hence "003.1".
  s.Format("%d-%s-%05.1f", 42, "text", 3.14159);
  EXPECT_EQ("42-text-003.1", S(s));
  std::string long_text(5000, 'z');
  // The result has 5002 characters, so the string has to grow well beyond its earlier size.
  s.Format("[%s]", long_text.c_str());
  EXPECT_EQ("[" + long_text + "]", S(s));
  s.Format("%s", "");
  EXPECT_TRUE(s.IsEmpty());
}

TEST(CStringTest, BufferAccess) {
  CString s("abc");
  char* buffer = s.GetBuffer(10);
  lstrcpyA(buffer, "written");
  // Without an argument the length is taken from the terminator that was written, here after 7
  // characters.
  s.ReleaseBuffer();
  EXPECT_EQ("written", S(s));
  buffer = s.GetBuffer(0);
  // Writing a terminator earlier shortens the text once the buffer is released, leaving "wr".
  buffer[2] = '\0';
  s.ReleaseBuffer();
  EXPECT_EQ("wr", S(s));
  // The length is fixed at 4 by the call, so writing exactly four characters without a terminator
  // is enough and no release follows.
  buffer = s.GetBufferSetLength(4);
  memcpy(buffer, "wxyz", 4);
  EXPECT_EQ("wxyz", S(s));
  s.GetBuffer(8);
  // An explicit length overrides the terminator, so only the first character stays.
  s.ReleaseBuffer(1);
  EXPECT_EQ("w", S(s));
  CString empty;
  // Even an empty string gives a readable buffer that holds its terminator.
  EXPECT_EQ('\0', empty.GetBuffer(0)[0]);
  empty.ReleaseBuffer();
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(CStringTest, LoadStringSearchesTheChainApplicationFirst) {
  struct Case {
    const char* name;
    UINT id;
    BOOL found;
    const char* text;
  };
  const Case cases[] = {
      {"only in the executable", IDS_APP, TRUE, "from the executable"},
      {"only in the extension DLL", IDS_EXT_ONLY, TRUE, "from the extension"},
      {"in both: the executable's", IDS_SHARED, TRUE, "shared, executable copy"},
      {"in neither", 4242, FALSE, "unchanged"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The preset text shows that a failed load leaves the string as it was.
    CString s("unchanged");
    EXPECT_EQ(c.found, s.LoadString(c.id));
    EXPECT_EQ(c.text, S(s));
  }
  char buffer[8];
  // Eight bytes hold seven characters and the terminator, so the text is cut to "from th" and the
  // return value is the number copied.
  EXPECT_EQ(7, AfxLoadString(IDS_EXT_ONLY, buffer, sizeof buffer));
  EXPECT_STREQ("from th", buffer);
}

TEST(CStringTest, AllocSysStringConverts) {
  BSTR b = CString("wide").AllocSysString();
  // The BSTR belongs to the caller, so it is copied into a std::wstring for the check and then
  // freed.
  EXPECT_EQ(std::wstring(L"wide"), std::wstring(b, SysStringLen(b)));
  SysFreeString(b);
}
