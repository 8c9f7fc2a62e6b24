// Control containment: dialog templates with "{CLSID}" items, their start-up
// data, the control sites and containers, CWnd::CreateControl.
#include "AfxImpl.h"

#include "afxdisp.h"

#include <atomic>
#include <map>
#include <string>

namespace {

// While this is false, AfxOlePrepareTemplate hands templates back unchanged and
// CWnd::CreateControl fails.
std::atomic<bool> g_containerEnabled{false};

// The message of a start-up data entry that holds a control's persisted
// stream.
constexpr WORD kMsgLoadFromStream = 0x0376;
const LPCSTR kTypeDlgInit = MAKEINTRESOURCEA(240);
const LPCSTR kTypeDialog = MAKEINTRESOURCEA(5);

// ---------------------------------------------------------------------------
// Template parsing

const WORD* SkipSzOrOrd(const WORD* p) {
  // A menu, class or title field takes one of three forms: a single zero word for none, 0xFFFF
  // followed by an ordinal, or a string with its terminator.
  if (*p == 0x0000) return p + 1;
  if (*p == 0xFFFF) return p + 2;
  while (*p) ++p;
  return p + 1;
}

// Rounds the offset from the template's start up to a multiple of 4, whatever the address of the
// template: offset 18 gives 20, and 20 stays 20.
const BYTE* AlignDword(const BYTE* base, const BYTE* p) {
  size_t off = static_cast<size_t>(p - base);
  return base + ((off + 3) & ~static_cast<size_t>(3));
}

// begin and end point into the caller's template, so an item is valid only as long as that memory.
// The padding after an item is not part of it.
struct TemplateItem {
  const BYTE* begin;
  const BYTE* end;
  bool hosted;  // class "{...}"
  CLSID clsid;
  DWORD style;
  RECT dlu;  // x, y, x + cx, y + cy
  UINT id;
};

struct ParsedTemplate {
  bool ex;
  // Also the end of the header, font and padding included; AfxOlePrepareTemplate copies everything
  // before it as it stands.
  const BYTE* firstItem;
  std::vector<TemplateItem> items;
};

// Walks the header and then the items, each of which starts where the one before it ended. No
// length is passed, so the template must be complete: its count and terminators alone steer the
// walk.
ParsedTemplate ParseTemplate(LPCDLGTEMPLATE lpTemplate) {
  ParsedTemplate t;
  const BYTE* base = reinterpret_cast<const BYTE*>(lpTemplate);
  const WORD* w = reinterpret_cast<const WORD*>(base);
  // An extended template starts with version 1 and the signature 0xFFFF. In a standard one these
  // four bytes are the style.
  t.ex = w[0] == 1 && w[1] == 0xFFFF;
  DWORD style;
  WORD count;
  const WORD* p;
  if (t.ex) {
    // Extended header: style at 12, item count at 16, four position words from 18, so the variable
    // fields start at 26.
    style = *reinterpret_cast<const DWORD*>(base + 12);
    count = *reinterpret_cast<const WORD*>(base + 16);
    p = reinterpret_cast<const WORD*>(base + 26);
  } else {
    // Standard header: style at 0, item count at 8, four position words from 10, so the variable
    // fields start at 18.
    style = *reinterpret_cast<const DWORD*>(base);
    count = *reinterpret_cast<const WORD*>(base + 8);
    p = reinterpret_cast<const WORD*>(base + 18);
  }
  p = SkipSzOrOrd(p);  // menu
  p = SkipSzOrOrd(p);  // class
  p = SkipSzOrOrd(p);  // title
  // The font fields exist only with this style; skipping them without it would misplace the items.
  if (style & DS_SETFONT) {
    p += t.ex ? 3 : 1;  // point size (ex: weight, italic and charset)
    p = SkipSzOrOrd(p);
  }
  const BYTE* item = AlignDword(base, reinterpret_cast<const BYTE*>(p));
  t.firstItem = item;
  for (WORD i = 0; i < count; ++i) {
    TemplateItem ti{};
    ti.begin = item;
    const short* xy;
    if (t.ex) {
      // Extended item: help id, extended style, style at 8, position at 12, a 32-bit id at 20,
      // class at 24.
      ti.style = *reinterpret_cast<const DWORD*>(item + 8);
      xy = reinterpret_cast<const short*>(item + 12);
      ti.id = *reinterpret_cast<const DWORD*>(item + 20);
      p = reinterpret_cast<const WORD*>(item + 24);
    } else {
      // Standard item: style, extended style, position at 8, a 16-bit id at 16, class at 18.
      ti.style = *reinterpret_cast<const DWORD*>(item);
      xy = reinterpret_cast<const short*>(item + 8);
      ti.id = *reinterpret_cast<const WORD*>(item + 16);
      p = reinterpret_cast<const WORD*>(item + 18);
    }
    // Position and size become edges, as MapDialogRect wants them: x 10 with cx 50 gives left 10
    // and right 60.
    ti.dlu = RECT{xy[0], xy[1], xy[0] + xy[2], xy[1] + xy[3]};
    if (*p == L'{') {
      ti.hosted = true;
      std::wstring name(reinterpret_cast<const wchar_t*>(p));
      // A malformed CLSID still leaves the item hosted, so it is cut from the template and does
      // not reach the dialog manager as an unknown window class.
      if (FAILED(CLSIDFromString(name.c_str(), &ti.clsid))) ti.clsid = CLSID_NULL;
    }
    p = SkipSzOrOrd(p);  // class
    p = SkipSzOrOrd(p);  // title
    WORD extra = *p++;   // creation data bytes that follow (as the dialog manager reads it)
    ti.end = reinterpret_cast<const BYTE*>(p) + extra;
    t.items.push_back(ti);
    // ti.end is kept without the padding, since the copy made later pads again by its own offsets.
    item = AlignDword(base, ti.end);
  }
  return t;
}

// ---------------------------------------------------------------------------
// Start-up data

struct FindTemplate {
  LPCDLGTEMPLATE lpTemplate;
  HINSTANCE hInst;
  bool found;
  std::string name;  // "#<id>" for an id
  WORD lang;
};

BOOL CALLBACK OnTemplateLanguage(HMODULE hModule, LPCSTR lpType, LPCSTR lpName, WORD lang, LONG_PTR param) {
  auto* f = reinterpret_cast<FindTemplate*>(param);
  HRSRC hRsrc = FindResourceExA(hModule, lpType, lpName, lang);
  HGLOBAL hGlobal = hRsrc ? LoadResource(hModule, hRsrc) : nullptr;
  // The template is recognised by its address: locking a resource gives a pointer into the loaded
  // module, so the same resource gives the same pointer. A template built in memory does not
  // match.
  if (hGlobal && LockResource(hGlobal) == f->lpTemplate) {
    f->found = true;
    // The name is copied because lpName need not outlive the callback. Resource id 102 is stored
    // as "#102".
    f->name = IS_INTRESOURCE(lpName) ? "#" + std::to_string(reinterpret_cast<UINT_PTR>(lpName)) : lpName;
    f->lang = lang;
    // FALSE ends the enumeration of languages; OnTemplateName then ends that of names.
    return FALSE;
  }
  return TRUE;
}

BOOL CALLBACK OnTemplateName(HMODULE hModule, LPCSTR lpType, LPSTR lpName, LONG_PTR param) {
  EnumResourceLanguagesA(hModule, lpType, lpName, OnTemplateLanguage, param);
  return !reinterpret_cast<FindTemplate*>(param)->found;
}

// The type-240 data stored with a template of hInst (same name, same
// language); empty when the template is not one of hInst's resources.
std::vector<BYTE> LoadStartupData(LPCDLGTEMPLATE lpTemplate, HINSTANCE hInst, LPCSTR lpszName) {
  FindTemplate f{lpTemplate, hInst, false, "", 0};
  // Without a module there is nothing to search, and the controls start with no stored data.
  if (hInst == nullptr) return {};
  // The dialog's own template name first; any template of the module else.
  if (lpszName != nullptr)
    EnumResourceLanguagesA(hInst, kTypeDialog, lpszName, OnTemplateLanguage, reinterpret_cast<LONG_PTR>(&f));
  // Reached when no name was given or when the named template has a different address.
  if (!f.found) EnumResourceNamesA(hInst, kTypeDialog, OnTemplateName, reinterpret_cast<LONG_PTR>(&f));
  if (!f.found) return {};
  // Turns "#102" back into the id 102. For a string name the pointer refers to f.name, which lives
  // until the function returns.
  LPCSTR name = f.name[0] == '#' ? MAKEINTRESOURCEA(std::stoul(f.name.substr(1))) : f.name.c_str();
  // The language must be the one found for the template, or the data of another translation could
  // be used.
  HRSRC hRsrc = FindResourceExA(hInst, kTypeDlgInit, name, f.lang);
  HGLOBAL hGlobal = hRsrc ? LoadResource(hInst, hRsrc) : nullptr;
  const BYTE* p = hGlobal ? static_cast<const BYTE*>(LockResource(hGlobal)) : nullptr;
  if (p == nullptr) return {};
  return std::vector<BYTE>(p, p + SizeofResource(hInst, hRsrc));
}

// The persisted stream of control nID in the start-up data.
bool FindControlData(const std::vector<BYTE>& data, UINT nID, std::vector<BYTE>* out) {
  size_t pos = 0;
  // An entry is a 16-bit id, a 16-bit message and a 32-bit length, followed by that many bytes.
  // With length 20 at position 0, the data is at 8 to 27 and the next entry at 28.
  while (pos + 8 <= data.size()) {
    WORD id = static_cast<WORD>(data[pos] | (data[pos + 1] << 8));
    // An id of 0 ends the list.
    if (id == 0) break;
    WORD msg = static_cast<WORD>(data[pos + 2] | (data[pos + 3] << 8));
    // Put together byte by byte, lowest first, because entries follow each other without
    // alignment.
    DWORD len = data[pos + 4] | (data[pos + 5] << 8) | (data[pos + 6] << 16) |
                (static_cast<DWORD>(data[pos + 7]) << 24);
    pos += 8;
    // Compared with the bytes that remain, so a large length cannot wrap the sum. An entry that
    // claims more than is there ends the search.
    if (len > data.size() - pos) break;
    // Entries with the same id but another message are stepped over.
    if (id == nID && msg == kMsgLoadFromStream) {
      out->assign(data.begin() + static_cast<long>(pos), data.begin() + static_cast<long>(pos + len));
      return true;
    }
    pos += len;
  }
  return false;
}

// ---------------------------------------------------------------------------
// Items waiting for their dialog's window

struct HostedItem {
  CLSID clsid;
  UINT id;
  DWORD style;
  RECT dlu;
  int order;  // position among all items of the template
  // False when the start-up data has no stream for this control; the control is then initialised
  // afresh.
  bool hasData;
  std::vector<BYTE> data;
};

// Keyed by the CWnd object, because the dialog has no window handle yet when its template is
// prepared.
struct Pending {
  AfxLock lock;
  std::map<CWnd*, std::vector<HostedItem>> items;
};

Pending& GetPending() {
  static Pending* s = new Pending;  // used until exit
  return *s;
}

// At most one container per window. An entry is added by COleControlContainer::FromHandle and
// removed by the container's destructor.
struct Containers {
  AfxLock lock;
  std::unordered_map<HWND, COleControlContainer*> map;
};

Containers& GetContainers() {
  static Containers* s = new Containers;  // used until exit
  return *s;
}

}  // namespace

// The manager argument is ignored; the call just turns hosting on.
void AfxEnableControlContainer(COccManager*) { g_containerEnabled = true; }

extern "C" void AfxTestDisableControlContainer() { g_containerEnabled = false; }

// Takes the hosted items out of a template and parks them under pWnd. The result is lpTemplate
// itself if there are none, else a pointer into *pCopy, which must stay alive and unchanged until
// the dialog is created. Afterwards AfxOleCreateDlgControls uses up the parked items, or
// AfxOleDiscardDlgControls drops them.
LPCDLGTEMPLATE AfxOlePrepareTemplate(CWnd* pWnd, LPCDLGTEMPLATE lpTemplate, HINSTANCE hInst,
                                     std::vector<BYTE>* pCopy) {
  if (!g_containerEnabled || lpTemplate == nullptr) return lpTemplate;
  ParsedTemplate t = ParseTemplate(lpTemplate);
  std::vector<HostedItem> hosted;
  for (size_t i = 0; i < t.items.size(); ++i) {
    const TemplateItem& ti = t.items[i];
    if (!ti.hosted) continue;
    // The index counts all items, hosted or not, so the control's place in the tab order can be
    // found again later.
    hosted.push_back(HostedItem{ti.clsid, ti.id, ti.style, ti.dlu, static_cast<int>(i), false, {}});
  }
  if (hosted.empty()) return lpTemplate;

  // Only a CDialog carries a template name. For other windows the template is searched for by
  // address alone.
  CDialog* pDialog = pWnd->IsKindOf(RUNTIME_CLASS(CDialog)) ? static_cast<CDialog*>(pWnd) : nullptr;
  std::vector<BYTE> startup = LoadStartupData(lpTemplate, hInst, pDialog ? pDialog->m_lpszTemplateName : nullptr);
  for (HostedItem& h : hosted) h.hasData = FindControlData(startup, h.id, &h.data);

  // The copy: the header with the new item count, then the other items,
  // each at a DWORD boundary.
  const BYTE* base = reinterpret_cast<const BYTE*>(lpTemplate);
  std::vector<BYTE>& out = *pCopy;
  out.assign(base, t.firstItem);
  // Hosted items are left out, so the count in the copied header, at offset 16 or 8, is replaced
  // by this number.
  WORD kept = 0;
  for (const TemplateItem& ti : t.items) {
    if (ti.hosted) continue;
    // Fills with zeros up to the next multiple of 4, for example from 45 to 48, because the dialog
    // manager expects each item there.
    out.resize((out.size() + 3) & ~static_cast<size_t>(3), 0);
    out.insert(out.end(), ti.begin, ti.end);
    ++kept;
  }
  *reinterpret_cast<WORD*>(out.data() + (t.ex ? 16 : 8)) = kept;

  Pending& p = GetPending();
  AfxLockGuard guard(p.lock);
  // Replaces anything still parked for the same object by an earlier attempt.
  p.items[pWnd] = std::move(hosted);
  return reinterpret_cast<LPCDLGTEMPLATE>(out.data());
}

// Does nothing when no items are parked for pWnd.
void AfxOleDiscardDlgControls(CWnd* pWnd) {
  Pending& p = GetPending();
  AfxLockGuard guard(p.lock);
  p.items.erase(pWnd);
}

void AfxOleCreateDlgControls(CWnd* pWnd, HWND hWnd) {
  std::vector<HostedItem> items;
  {
    Pending& p = GetPending();
    AfxLockGuard guard(p.lock);
    auto it = p.items.find(pWnd);
    if (it == p.items.end()) return;
    // The items are moved out and the lock released before any control is created: creating one
    // runs foreign code, which may open another dialog and come back here.
    items = std::move(it->second);
    p.items.erase(it);
  }
  // The parked items are gone by now even if the window is, so they cannot be applied to a later
  // dialog.
  if (!::IsWindow(hWnd)) return;
  COleControlContainer* pCont = COleControlContainer::FromHandle(hWnd, TRUE);
  for (HostedItem& h : items) {
    // Dialog units depend on the dialog's font, so they can be turned into pixels only now that
    // its window exists.
    RECT rc = h.dlu;
    ::MapDialogRect(hWnd, &rc);
    HRESULT hr = S_OK;
    COleControlSite* pSite = pCont->CreateSite(h.clsid, nullptr, h.style, rc, h.id,
                                               h.hasData ? h.data.data() : nullptr,
                                               h.hasData ? static_cast<UINT>(h.data.size()) : 0, &hr);
    if (pSite == nullptr) {
      char text[96];
      wsprintfA(text, "AfxCore: hosted control %u not created (0x%08lX)\n", h.id,
                static_cast<unsigned long>(hr));
      OutputDebugStringA(text);
      // One failed control is reported to the debugger and does not keep the others from being
      // created.
      continue;
    }
    // Its place in the tab order: after the items before it in the template.
    HWND hWndAfter = HWND_TOP;
    // Steps over as many children as the template has items before this one. In a template A, X, B
    // with X hosted, X has order 1, so one step makes A the window to insert after. With order 0
    // the control goes to the top.
    HWND hWndChild = ::GetWindow(hWnd, GW_CHILD);
    for (int i = 0; i < h.order && hWndChild != nullptr; ++i) {
      hWndAfter = hWndChild;
      hWndChild = ::GetWindow(hWndChild, GW_HWNDNEXT);
    }
    // If the walk ended on the control itself it is already in place, and a window cannot be
    // inserted after itself.
    if (hWndAfter != pSite->m_hWnd)
      ::SetWindowPos(pSite->m_hWnd, hWndAfter, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }
}

// Finds a site through the container of the control's parent window; null when the parent has no
// container or the window is not one of its controls.
COleControlSite* AfxOleSiteFromWindow(HWND hWndCtrl) {
  if (hWndCtrl == nullptr) return nullptr;
  COleControlContainer* pCont = COleControlContainer::FromHandle(::GetParent(hWndCtrl));
  return pCont ? pCont->FindSite(hWndCtrl) : nullptr;
}

// ---------------------------------------------------------------------------
// The site's COM objects: a client site and the event sink. Each holds a
// plain pointer back to its site, cleared when the site lets the control go.

class COleControlSite::ClientSite final : public IOleClientSite {
 public:
  explicit ClientSite(COleControlSite* pSite) : m_pSite(pSite) {}
  // The control may hold references after the site is gone, so the back pointer is cleared
  // separately from the release.
  void Forget() { m_pSite = nullptr; }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    // No in-place site is offered; a control that asks for one gets E_NOINTERFACE.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IOleClientSite)) {
      *ppv = static_cast<IOleClientSite*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_nRefs)); }
  STDMETHODIMP_(ULONG) Release() override {
    LONG n = InterlockedDecrement(&m_nRefs);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  STDMETHODIMP SaveObject() override { return E_NOTIMPL; }
  STDMETHODIMP GetMoniker(DWORD, DWORD, IMoniker** ppmk) override {
    if (ppmk) *ppmk = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetContainer(IOleContainer** ppContainer) override {
    if (ppContainer) *ppContainer = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP ShowObject() override { return S_OK; }
  STDMETHODIMP OnShowWindow(BOOL) override { return S_OK; }
  STDMETHODIMP RequestNewObjectLayout() override { return E_NOTIMPL; }

 private:
  // Starts at 1 for the site's own reference, which DestroyControl releases.
  LONG m_nRefs = 1;
  COleControlSite* m_pSite;
};

class COleControlSite::EventSink final : public IDispatch {
 public:
  EventSink(COleControlSite* pSite, REFIID iid) : m_pSite(pSite), m_iid(iid) {}
  void Forget() { m_pSite = nullptr; }

  STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override {
    if (ppv == nullptr) return E_POINTER;
    // The control's own event interface is answered with the IDispatch pointer, since a connection
    // point usually asks the sink for exactly that interface during Advise.
    if (IsEqualIID(riid, IID_IUnknown) || IsEqualIID(riid, IID_IDispatch) || IsEqualIID(riid, m_iid)) {
      *ppv = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    *ppv = nullptr;
    return E_NOINTERFACE;
  }
  STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&m_nRefs)); }
  STDMETHODIMP_(ULONG) Release() override {
    LONG n = InterlockedDecrement(&m_nRefs);
    if (n == 0) delete this;
    return static_cast<ULONG>(n);
  }
  STDMETHODIMP GetTypeInfoCount(UINT* pctinfo) override {
    if (pctinfo == nullptr) return E_POINTER;
    *pctinfo = 0;
    return S_OK;
  }
  STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo** ppTInfo) override {
    if (ppTInfo) *ppTInfo = nullptr;
    return E_NOTIMPL;
  }
  STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
  STDMETHODIMP Invoke(DISPID dispIdMember, REFIID, LCID, WORD, DISPPARAMS* pDispParams, VARIANT* pVarResult,
                      EXCEPINFO*, UINT*) override {
    if (pVarResult) VariantInit(pVarResult);
    // After Forget, late events are accepted and dropped.
    if (m_pSite == nullptr) return S_OK;
    // Stands in for a null argument block, so handlers can read the counts without a test.
    DISPPARAMS none = {nullptr, nullptr, 0, 0};
    // The handler may destroy the dialog and with it the site.
    AddRef();
    HRESULT hr = m_pSite->FireEvent(dispIdMember, pDispParams ? pDispParams : &none);
    // May delete this object, so only the local hr is used afterwards.
    Release();
    return hr;
  }

 private:
  LONG m_nRefs = 1;
  COleControlSite* m_pSite;
  IID m_iid;
};

// ---------------------------------------------------------------------------
// COleControlSite

COleControlSite::COleControlSite(COleControlContainer* pCtrlCont)
    : m_pCtrlCont(pCtrlCont),
      m_hWnd(nullptr),
      m_nID(0),
      m_clsid(CLSID_NULL),
      m_dwStyle(0),
      m_pObject(nullptr),
      m_pOleObject(nullptr),
      m_pDispatch(nullptr),
      m_pEventCP(nullptr),
      m_dwEventCookie(0),
      m_iidEvents(IID_NULL),
      m_pClientSite(nullptr),
      m_pEventSink(nullptr) {}

COleControlSite::~COleControlSite() { DestroyControl(); }

namespace {
// The control's default source interface: its class info, else its first
// connection point that is not a property-change one.
HRESULT FindEventPoint(IUnknown* pObject, IID* piid, IConnectionPoint** ppCP) {
  *ppCP = nullptr;
  // On success the caller owns the reference in *ppCP, and *piid names its interface. After a
  // failure *piid may hold the last interface tried and means nothing.
  IConnectionPointContainer* pCPC = nullptr;
  HRESULT hr = pObject->QueryInterface(IID_IConnectionPointContainer, reinterpret_cast<void**>(&pCPC));
  if (FAILED(hr)) return hr;
  IProvideClassInfo2* pInfo = nullptr;
  if (SUCCEEDED(pObject->QueryInterface(IID_IProvideClassInfo2, reinterpret_cast<void**>(&pInfo)))) {
    hr = pInfo->GetGUID(GUIDKIND_DEFAULT_SOURCE_DISP_IID, piid);
    pInfo->Release();
    if (SUCCEEDED(hr)) hr = pCPC->FindConnectionPoint(*piid, ppCP);
  } else {
    hr = E_NOINTERFACE;
  }
  // Reached both when there is no class info and when the interface it names has no connection
  // point.
  if (FAILED(hr)) {
    IEnumConnectionPoints* pEnum = nullptr;
    if (SUCCEEDED(pCPC->EnumConnectionPoints(&pEnum)) && pEnum != nullptr) {
      IConnectionPoint* pCP = nullptr;
      // Next hands over a reference for each point: the chosen one goes to the caller, the others
      // are released at once.
      while (*ppCP == nullptr && pEnum->Next(1, &pCP, nullptr) == S_OK) {
        if (SUCCEEDED(pCP->GetConnectionInterface(piid)) && !IsEqualIID(*piid, IID_IPropertyNotifySink)) {
          *ppCP = pCP;
          hr = S_OK;
        } else {
          pCP->Release();
        }
      }
      pEnum->Release();
    }
  }
  pCPC->Release();
  return *ppCP ? S_OK : (FAILED(hr) ? hr : E_NOINTERFACE);
}

// A new control gets InitNew and a stored one gets Load, not both. Failure of either makes
// CreateControl fail.
HRESULT LoadState(IUnknown* pObject, const void* pData, UINT cbData) {
  IPersistStreamInit* pInit = nullptr;
  if (SUCCEEDED(pObject->QueryInterface(IID_IPersistStreamInit, reinterpret_cast<void**>(&pInit)))) {
    HRESULT hr = S_OK;
    if (pData == nullptr) {
      hr = pInit->InitNew();
    } else {
      IStream* pStream = nullptr;
      // TRUE makes the stream free its memory with the last reference, so a control that keeps the
      // stream can still read it.
      hr = CreateStreamOnHGlobal(nullptr, TRUE, &pStream);
      ULONG written = 0;
      if (SUCCEEDED(hr)) hr = pStream->Write(pData, cbData, &written);
      LARGE_INTEGER zero = {};
      // Writing left the position at the end; Load reads from the current position and would find
      // nothing.
      if (SUCCEEDED(hr)) hr = pStream->Seek(zero, STREAM_SEEK_SET, nullptr);
      if (SUCCEEDED(hr)) hr = pInit->Load(pStream);
      if (pStream) pStream->Release();
    }
    pInit->Release();
    return hr;
  }
  // A control without IPersistStreamInit starts as it is.
  return S_OK;
}
}  // namespace

// Creates the control in steps that build on each other: object, client site, state, activation,
// window. From the first failure on, the remaining steps are skipped and DestroyControl undoes
// what exists. Dispatch and events come last and are optional.
HRESULT COleControlSite::CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                                       UINT nID, const void* pData, UINT cbData) {
  // A site holds one control at a time.
  if (m_pObject != nullptr) return E_UNEXPECTED;
  HWND hWndParent = m_pCtrlCont ? m_pCtrlCont->m_hWnd : nullptr;
  if (hWndParent == nullptr) return E_UNEXPECTED;
  m_clsid = clsid;
  m_nID = nID;
  m_dwStyle = dwStyle;
  HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IUnknown,
                                reinterpret_cast<void**>(&m_pObject));
  if (SUCCEEDED(hr))
    hr = m_pObject->QueryInterface(IID_IOleObject, reinterpret_cast<void**>(&m_pOleObject));
  if (SUCCEEDED(hr)) {
    m_pClientSite = new ClientSite(this);
    // Set before the state is loaded, because some controls ask their site for information while
    // loading.
    hr = m_pOleObject->SetClientSite(m_pClientSite);
  }
  if (SUCCEEDED(hr)) hr = LoadState(m_pObject, pData, cbData);
  if (SUCCEEDED(hr)) {
    // DoVerb gets a local copy; the caller's rectangle is const.
    RECT rc = rect;
    hr = m_pOleObject->DoVerb(OLEIVERB_INPLACEACTIVATE, nullptr, m_pClientSite, 0, hWndParent, &rc);
  }
  if (SUCCEEDED(hr)) {
    IOleInPlaceObject* pInPlace = nullptr;
    hr = m_pObject->QueryInterface(IID_IOleInPlaceObject, reinterpret_cast<void**>(&pInPlace));
    if (SUCCEEDED(hr)) {
      hr = pInPlace->GetWindow(&m_hWnd);
      pInPlace->Release();
    }
    if (SUCCEEDED(hr) && !::IsWindow(m_hWnd)) hr = E_FAIL;  // windowless controls are not hosted
  }
  if (FAILED(hr)) {
    // Cleared first so that DestroyControl does not look for a wrapper of the window. It tests
    // each pointer, so a half-built site is fine.
    m_hWnd = nullptr;
    DestroyControl();
    return hr;
  }

  ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(nID));
  LONG_PTR style = ::GetWindowLongPtrA(m_hWnd, GWL_STYLE);
  // The control chose its own window styles. Only the two bits used for keyboard navigation are
  // replaced by the requested ones.
  style = (style & ~static_cast<LONG_PTR>(WS_TABSTOP | WS_GROUP)) | (dwStyle & (WS_TABSTOP | WS_GROUP));
  ::SetWindowLongPtrA(m_hWnd, GWL_STYLE, style);
  if (dwStyle & WS_DISABLED) ::EnableWindow(m_hWnd, FALSE);
  if (!(dwStyle & WS_VISIBLE)) ::ShowWindow(m_hWnd, SW_HIDE);
  if (lpszWindowName != nullptr && *lpszWindowName != '\0') ::SetWindowTextA(m_hWnd, lpszWindowName);

  if (FAILED(m_pObject->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&m_pDispatch))))
    m_pDispatch = nullptr;
  IConnectionPoint* pCP = nullptr;
  // A control without a usable event interface is still created; it just raises no events here.
  if (SUCCEEDED(FindEventPoint(m_pObject, &m_iidEvents, &pCP))) {
    m_pEventSink = new EventSink(this, m_iidEvents);
    // On success the reference in pCP passes to m_pEventCP, which with the cookie is needed to
    // disconnect later.
    if (SUCCEEDED(pCP->Advise(m_pEventSink, &m_dwEventCookie)))
      m_pEventCP = pCP;
    else
      pCP->Release();
  }
  return S_OK;
}

// Events are disconnected first, so closing the control does not call handlers of a dialog that is
// going away. Each pointer is set to null after its release, which allows a second call, as when
// the destructor runs after a failed CreateControl.
void COleControlSite::DestroyControl() {
  // A wrapper still bound to the window no longer has a control to call.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) {
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWnd);
    // The wrapper may have been bound to another site meanwhile, so only a link to this one is
    // cut.
    if (pWnd != nullptr && pWnd->m_pCtrlSite == this) pWnd->m_pCtrlSite = nullptr;
  }
  if (m_pEventCP != nullptr) {
    m_pEventCP->Unadvise(m_dwEventCookie);
    m_pEventCP->Release();
    m_pEventCP = nullptr;
  }
  if (m_pEventSink != nullptr) {
    // The control may still hold a reference to the sink, which then lives on without a site.
    m_pEventSink->Forget();
    m_pEventSink->Release();
    m_pEventSink = nullptr;
  }
  if (m_pDispatch != nullptr) {
    m_pDispatch->Release();
    m_pDispatch = nullptr;
  }
  if (m_pOleObject != nullptr) {
    m_pOleObject->Close(OLECLOSE_NOSAVE);
    // Makes the control give up its reference to the client site before this side releases its
    // own.
    m_pOleObject->SetClientSite(nullptr);
    m_pOleObject->Release();
    m_pOleObject = nullptr;
  }
  if (m_pClientSite != nullptr) {
    m_pClientSite->Forget();
    m_pClientSite->Release();
    m_pClientSite = nullptr;
  }
  if (m_pObject != nullptr) {
    m_pObject->Release();
    m_pObject = nullptr;
  }
  m_hWnd = nullptr;
}

HRESULT COleControlSite::FireEvent(DISPID dispid, DISPPARAMS* pDispParams) {
  CWnd* pWnd = m_pCtrlCont ? m_pCtrlCont->GetWnd() : nullptr;
  // Without a CWnd for the container there is nobody to handle the event, and that is not an
  // error.
  if (pWnd == nullptr) return S_OK;
  HRESULT hr = S_OK;
  try {
    // An unhandled event also counts as success. After OnEvent only locals are used, as the
    // handler may have destroyed this site.
    if (!pWnd->OnEvent(m_nID, dispid, pDispParams, &hr)) hr = S_OK;
  } catch (CException* e) {
    e->Delete();
    // Exceptions must not cross the COM call into the control, so they are turned into an error
    // code.
    hr = DISP_E_EXCEPTION;
  } catch (...) {
    hr = DISP_E_EXCEPTION;
  }
  return hr;
}

// ---------------------------------------------------------------------------
// COleControlContainer

COleControlContainer::COleControlContainer(HWND hWnd) : m_hWnd(hWnd) {}

COleControlContainer::~COleControlContainer() {
  {
    Containers& c = GetContainers();
    AfxLockGuard guard(c.lock);
    auto it = c.map.find(m_hWnd);
    // Leaves the entry alone if it belongs to a different container for the same handle. It is
    // removed before the sites are, so that lookups by window no longer find this container.
    if (it != c.map.end() && it->second == this) c.map.erase(it);
  }
  // Null when FromHandle could not install the layer; nothing is bound to the window then.
  if (m_hWnd != nullptr) {
    ::AfxRemoveWindowLayer(m_hWnd, SubclassProc, reinterpret_cast<UINT_PTR>(this));
    CWnd* pWnd = CWnd::FromHandlePermanent(m_hWnd);
    if (pWnd != nullptr && pWnd->m_pCtrlCont == this) pWnd->m_pCtrlCont = nullptr;
  }
  std::vector<COleControlSite*> sites;
  // Closing a control can run code that asks this container for its sites. That code sees an empty
  // list instead of one being taken apart.
  sites.swap(m_sites);
  for (COleControlSite* pSite : sites) delete pSite;
}

// Returns the window's container, making one on request. The caller does not own it: it is deleted
// with its window.
COleControlContainer* COleControlContainer::FromHandle(HWND hWnd, BOOL bCreate) {
  if (hWnd == nullptr) return nullptr;
  Containers& c = GetContainers();
  {
    AfxLockGuard guard(c.lock);
    auto it = c.map.find(hWnd);
    if (it != c.map.end()) return it->second;
  }
  if (!bCreate || !::IsWindow(hWnd)) return nullptr;
  auto* pCont = new COleControlContainer(hWnd);
  // Deleted at the window's WM_DESTROY, after the window's own handlers.
  if (!::AfxAddWindowLayer(hWnd, SubclassProc, reinterpret_cast<UINT_PTR>(pCont),
                           reinterpret_cast<DWORD_PTR>(pCont))) {
    // Tells the destructor that there is no layer to remove and no wrapper to unlink.
    pCont->m_hWnd = nullptr;
    delete pCont;
    return nullptr;
  }
  {
    AfxLockGuard guard(c.lock);
    c.map[hWnd] = pCont;
  }
  // Only a permanent wrapper is given the link; the destructor clears it.
  if (CWnd* pWnd = CWnd::FromHandlePermanent(hWnd)) pWnd->m_pCtrlCont = pCont;
  return pCont;
}

LRESULT CALLBACK COleControlContainer::SubclassProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                    UINT_PTR, DWORD_PTR dwRefData) {
  // The other layers run first, so the window's own WM_DESTROY handler still finds its controls
  // alive.
  LRESULT lResult = ::AfxCallNextLayer(hWnd, message, wParam, lParam);
  if (message == WM_DESTROY || message == WM_NCDESTROY) {
    auto* pCont = reinterpret_cast<COleControlContainer*>(dwRefData);
    // An exception must not leave a window procedure, since Windows is the caller.
    try {
      delete pCont;
    } catch (...) {
    }
  }
  return lResult;
}

COleControlSite* COleControlContainer::CreateSite(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle,
                                                  const RECT& rect, UINT nID, const void* pData, UINT cbData,
                                                  HRESULT* phr) {
  auto* pSite = new COleControlSite(this);
  HRESULT hr = pSite->CreateControl(clsid, lpszWindowName, dwStyle, rect, nID, pData, cbData);
  if (phr) *phr = hr;
  if (FAILED(hr)) {
    delete pSite;
    return nullptr;
  }
  // Added only after success, so FindItem and FindSite do not return a control that is still being
  // created.
  m_sites.push_back(pSite);
  return pSite;
}

void COleControlContainer::RemoveSite(COleControlSite* pSite) {
  for (auto it = m_sites.begin(); it != m_sites.end(); ++it) {
    if (*it == pSite) {
      // Taken off the list before deletion, so code run by the closing control no longer finds it.
      // A site that is not in the list is left alone.
      m_sites.erase(it);
      delete pSite;
      return;
    }
  }
}

// With duplicate ids the control created first is returned.
COleControlSite* COleControlContainer::FindItem(UINT nID) const {
  for (COleControlSite* pSite : m_sites)
    if (pSite->m_nID == nID) return pSite;
  return nullptr;
}

COleControlSite* COleControlContainer::FindSite(HWND hWndCtrl) const {
  for (COleControlSite* pSite : m_sites)
    if (pSite->m_hWnd == hWndCtrl) return pSite;
  return nullptr;
}

// ---------------------------------------------------------------------------
// CWnd

BOOL CWnd::CreateControl(REFCLSID clsid, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CFile*, BOOL, BSTR) {
  // The object must not have a window yet, as it is about to be bound to the control's. The file,
  // storage and licence arguments are accepted but not used.
  if (!g_containerEnabled || m_hWnd != nullptr) return FALSE;
  HWND hWndParent = pParentWnd->GetSafeHwnd();
  COleControlContainer* pCont = COleControlContainer::FromHandle(hWndParent, TRUE);
  if (pCont == nullptr) return FALSE;
  // No start-up data is passed, so a control that supports it is initialised with InitNew.
  COleControlSite* pSite = pCont->CreateSite(clsid, lpszWindowName, dwStyle, rect, nID, nullptr, 0);
  if (pSite == nullptr) return FALSE;
  // Routes the control window's messages through this CWnd. If that fails, removing the site
  // destroys the control again.
  if (!SubclassWindow(pSite->m_hWnd)) {
    pCont->RemoveSite(pSite);
    return FALSE;
  }
  // DestroyControl resets this link when the site goes before the wrapper.
  m_pCtrlSite = pSite;
  return TRUE;
}

BOOL CWnd::CreateControl(LPCSTR pszClass, LPCSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CFile* pPersist, BOOL bStorage, BSTR bstrLicKey) {
  if (pszClass == nullptr) return FALSE;
  // With length -1 the count includes the terminator: "A.B" gives 4.
  int n = MultiByteToWideChar(CP_ACP, 0, pszClass, -1, nullptr, 0);
  // At least one character, so name[0] can be read even if the conversion fails.
  std::wstring name(static_cast<size_t>(n > 0 ? n : 1), L'\0');
  MultiByteToWideChar(CP_ACP, 0, pszClass, -1, &name[0], n);
  CLSID clsid;
  // A leading brace means a CLSID in text form; anything else is looked up as a ProgID.
  HRESULT hr = name[0] == L'{' ? CLSIDFromString(name.c_str(), &clsid) : CLSIDFromProgID(name.c_str(), &clsid);
  if (FAILED(hr)) return FALSE;
  return CreateControl(clsid, lpszWindowName, dwStyle, rect, pParentWnd, nID, pPersist, bStorage, bstrLicKey);
}

// Null for a window that hosts no control, and again after the site has let its control go.
IUnknown* CWnd::GetControlUnknown() { return m_pCtrlSite ? m_pCtrlSite->GetControlUnknown() : nullptr; }
