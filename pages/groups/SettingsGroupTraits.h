// What code can ask of a settings-group page class or wrapper at compile
// time: which third-coordinate setter a page has, whether its apply takes the
// host's flag, whether a wrapper's control has a Mode. The host and the tests
// drive every page through these and the two calls below; the page core skips
// Mode where there is none.
#pragma once

#include <type_traits>
#include <utility>

template <class Page, class = void>
struct HasIndexSetter : std::false_type {};
template <class Page>
struct HasIndexSetter<Page, std::void_t<decltype(&Page::SetIndexNumber)>> : std::true_type {};

template <class Page, class = void>
struct HasResourceSetter : std::false_type {};
template <class Page>
struct HasResourceSetter<Page, std::void_t<decltype(&Page::SetResourceNumber)>>
    : std::true_type {};

// A read-only page's OnApplyChanges takes no flag.
template <class Page, class = void>
struct AppliesWithoutFlag : std::false_type {};
template <class Page>
struct AppliesWithoutFlag<Page, std::void_t<decltype(std::declval<Page&>().OnApplyChanges())>>
    : std::true_type {};

template <class Control, class = void>
struct HasModePut : std::false_type {};
template <class Control>
struct HasModePut<Control, std::void_t<decltype(std::declval<Control&>().SetMode(0L))>>
    : std::true_type {};

// The page's index or resource setter; false where it has neither.
template <class Page>
bool SetThirdCoordinate(Page& page, unsigned long value) {
  if constexpr (HasIndexSetter<Page>::value) {
    page.SetIndexNumber(value);
    return true;
  } else if constexpr (HasResourceSetter<Page>::value) {
    page.SetResourceNumber(value);
    return true;
  } else {
    return false;
  }
}

// The host's apply: the flag goes only to a page that takes one.
template <class Page>
void ApplyChanges(Page& page, unsigned long flag) {
  if constexpr (AppliesWithoutFlag<Page>::value)
    page.OnApplyChanges();
  else
    page.OnApplyChanges(flag);
}
