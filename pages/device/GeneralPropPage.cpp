/*
 * Fills a two-column list with what the driver and the attribute store report about one board, or
 * about one of its axes when the axis number is nonzero. FillListCtrl walks numbered rows,
 * EvaluateRow turns each number into a label, a value and an icon or rejects it, and
 * EvaluateStatus works out the status row from several driver queries. The setters only store the
 * board and axis numbers, so RefreshView must follow a change to a page already on screen.
 */
#include "GeneralPropPage.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "BriscaDriver.h"
#include "GeneralPropPage_ids.h"
#include "ListPageParts.h"
#include "ModuleString.h"
#include "MotionUtilities.h"
#include "ResourceId.h"
#include "VersionString.h"

namespace {

const char kErrorRetrievingItem[] = "Error Retrieving Item";
const char kMotionControl[] = "Motion Control";

// String ids.
constexpr UINT IDS_INFORMATION_TYPE = 32989;
constexpr UINT IDS_INFORMATION_VALUE = 32990;
constexpr UINT IDS_FAMILY_VO_MOTION = 32991;
constexpr UINT IDS_BOARD_FAMILY = 32993;
constexpr UINT IDS_BOARD_TYPE = 32994;
constexpr UINT IDS_BUS_PCI = 32996;
constexpr UINT IDS_BUS_PXI = 32997;
constexpr UINT IDS_BUS_FIREWIRE = 32998;
constexpr UINT IDS_BUS_TYPE = 32999;
constexpr UINT IDS_YES = 33000;
constexpr UINT IDS_NO = 33001;
constexpr UINT IDS_CLOSED_LOOP = 33002;
constexpr UINT IDS_NUMBER_OF_AXES = 33003;
constexpr UINT IDS_WORKING = 33008;
constexpr UINT IDS_FIRMWARE_OUT_OF_DATE = 33009;
constexpr UINT IDS_NOT_RESPONDING = 33010;
constexpr UINT IDS_DEVICE_STATUS = 33011;
constexpr UINT IDS_SERIAL_NUMBER = 33012;
constexpr UINT IDS_FIRMWARE_MISSING = 33112;
constexpr UINT IDS_VIRTUAL_BOARD = 33118;
constexpr UINT IDS_BUS_CAN = 33195;
constexpr UINT IDS_AXIS_TYPE = 33199;
constexpr UINT IDS_AXIS_STATUS = 33206;
constexpr UINT IDS_NOT_BOUND = 33209;
constexpr UINT IDS_DRIVERS_NOT_LOADED = 33210;
constexpr UINT IDS_DEVICE_ID = 33212;
constexpr UINT IDS_AXIS_RESET_STATE = 33213;
constexpr UINT IDS_RESET_STATE = 33214;
constexpr UINT IDS_WATCHDOG = 33217;
constexpr UINT IDS_AXIS_NUMBER = 33218;
constexpr UINT IDS_FAMILY_VO_LUMERA = 33224;
constexpr UINT IDS_UNKNOWN_ERROR = 33226;

// Image-list indices.
enum : int {
  IMAGE_BOARD,
  IMAGE_BOARD_TYPE,
  IMAGE_BUS,
  IMAGE_CLOSED_LOOP,
  IMAGE_AXES,
  IMAGE_FIRMWARE,
  IMAGE_STATUS_FAILED,
  IMAGE_STATUS_WORKING,
  IMAGE_STATUS_WARNING,
  IMAGE_SERIAL,
  IMAGE_DIGITAL,
  IMAGE_ADC,
  IMAGE_ENCODER,
  IMAGE_DAC,
  IMAGE_STEPPER,
};

// Kept in the same order as the IMAGE_ values, because a row's image is an index into the list
// built from this array. A new icon needs a new value at the same position.
const UINT kIcons[] = {
    IDI_GENERAL_BOARD,          IDI_GENERAL_BOARD_TYPE,     IDI_GENERAL_BUS,
    IDI_GENERAL_CLOSED_LOOP,    IDI_GENERAL_AXES,           IDI_GENERAL_FIRMWARE,
    IDI_GENERAL_STATUS_FAILED,  IDI_GENERAL_STATUS_WORKING, IDI_GENERAL_STATUS_WARNING,
    IDI_GENERAL_SERIAL,         IDI_GENERAL_DIGITAL,        IDI_GENERAL_ADC,
    IDI_GENERAL_ENCODER,        IDI_GENERAL_DAC,            IDI_GENERAL_STEPPER,
};
constexpr int kIconCount = sizeof kIcons / sizeof kIcons[0];

// Controller classes (information 2080).
constexpr unsigned long kClassMotionController = 4000;
constexpr unsigned long kClassLumeraCan = 3000;
constexpr unsigned long kClassLumeraServoWire = 1000;

// The driver's csr status when the ServoWire drivers are not loaded.
constexpr long kServoWireNotLoaded = -70192;

// Store attributes.
enum : long {
  ATTR_DIO = 1,
  ATTR_ADCS = 2,
  ATTR_ENCODERS = 3,
  ATTR_DACS = 4,
  ATTR_STEPPERS = 5,
  ATTR_DIGITAL_INPUTS = 260,
  ATTR_DIGITAL_OUTPUTS = 261,
  ATTR_AXIS_TYPE = 289,
  ATTR_AXIS_BOUND = 290,
  ATTR_NUMBER_OF_AXES = 292,
  ATTR_DEVICE_ID = 293,
  ATTR_VIRTUAL = 310,
};

// The board view tries rows 1 to 18 and an axis view 1 to 21, so rows 19 to 21 can appear for axes
// only.
constexpr int kBoardRows = 18;
constexpr int kAxisRows = 21;

// Axis type (attribute 289) to its text in the host plug-in's table.
struct AxisType {
  unsigned long type;
  UINT text;
};
// Several types share a text: 3001, 3003 and 3004 all give string 33201. A type that is not listed
// leaves the axis type row out.
const AxisType kAxisTypes[] = {
    {1001, 33200}, {2001, 33202}, {2100, 33203}, {3001, 33201}, {3003, 33201}, {3004, 33201},
    {3002, 33204}, {3005, 33205}, {3006, 33205}, {3007, 33205}, {3008, 33205},
};

// The four firmware rows: information id and label.
struct FirmwareRow {
  unsigned long info;
  UINT label;
};
const FirmwareRow kFirmwareRows[] = {
    {3020, 33004}, {3030, 33005}, {3040, 33006}, {3050, 33007}};

// String `id` of `module` into `text`; the preset "Error Retrieving Item"
// stays when it cannot be loaded.
void LoadText(HMODULE module, UINT id, char* text) {
  // LoadModuleString is given no length, so callers pass a buffer of MODULE_STRING_SIZE.
  std::strcpy(text, kErrorRetrievingItem);
  LoadModuleString(module, id, text);
}
void LoadOwn(UINT id, char* text) { LoadText(OwnStringModule(), id, text); }

// Prints through a signed long, so 0xFFFFFFFF comes out as -1. The buffer must have
// MODULE_STRING_SIZE bytes.
void Decimal(unsigned long value, char* text) {
  std::snprintf(text, MODULE_STRING_SIZE, "%ld", static_cast<long>(value));
}

}  // namespace

// One list line in the making: the label is still a string id, which FillListCtrl loads, while the
// value is finished text. A row accepted without setting its value shows an empty second cell.
struct CGeneralPropPage::Row {
  UINT label = 0;
  char value[MODULE_STRING_SIZE] = "";
  int image = 0;
};

IMPLEMENT_DYNCREATE(CGeneralPropPage, CDialog)

BEGIN_MESSAGE_MAP(CGeneralPropPage, CDialog)
  ON_WM_SIZE()
  ON_WM_CONTEXTMENU()
  ON_WM_ERASEBKGND()
  ON_WM_HELPINFO()
END_MESSAGE_MAP()

CGeneralPropPage::CGeneralPropPage(CWnd* pParent)
    : CDialog(IDD, pParent),
      m_pImageList(nullptr),
      m_nBoardID(0),
      m_nAxisNumber(0),
      m_nNumberOfAxes(0),
      m_nNumberOfDIO(0),
      m_nNumberOfDACs(0),
      m_nNumberOfADCs(0),
      m_nNumberOfSteppers(0),
      m_nNumberOfEncoders(0) {}

CGeneralPropPage::~CGeneralPropPage() { delete m_pImageList; }

void CGeneralPropPage::SetBoardID(unsigned long board) { m_nBoardID = board; }

// Axis 0 means the board itself; any other number switches the page to the axis rows.
void CGeneralPropPage::SetAxisNumber(unsigned long axis) { m_nAxisNumber = axis; }

// Does nothing before the window exists, since OnInitDialog does the first fill. Passing 0 keeps
// the columns already there; passing 1 again would insert a second pair.
void CGeneralPropPage::RefreshView() {
  if (!GetSafeHwnd()) return;
  m_list.DeleteAllItems();
  FillListCtrl(0);
}

void CGeneralPropPage::GetVersionString(unsigned long version, char* text) {
  FormatVersionString(version, text);
}

void CGeneralPropPage::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_GENERAL_LIST, m_list);
}

BOOL CGeneralPropPage::OnInitDialog() {
  // The base call runs DoDataExchange, which attaches m_list to its control, so it must come
  // before the list calls below.
  CDialog::OnInitDialog();

  if (!m_pImageList) m_pImageList = CreateIconList(kIcons, kIconCount, kIconCount, 4);
  m_list.SetExtendedStyle(LVS_EX_INFOTIP);
  m_list.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN);

  FillListCtrl(1);

  AttachListPainters(m_list, m_listPainter, m_headerPainter);
  return TRUE;
}

// CDialog's own OnOK and OnCancel end the dialog. The empty overrides keep Enter and Esc from
// dismissing the page.
void CGeneralPropPage::OnOK() {}

void CGeneralPropPage::OnCancel() {}

void CGeneralPropPage::OnSize(UINT, int, int) { Default(); }

// Claims the background is already erased, so Windows does not fill it before the controls paint.
BOOL CGeneralPropPage::OnEraseBkgnd(CDC*) { return TRUE; }

// A failed read returns 0 and cannot be told from a stored 0. Callers therefore treat a failure as
// no such items, an unbound axis or a board that is not virtual.
unsigned long CGeneralPropPage::ReadAttribute(unsigned long axis, long attribute) const {
  long value = 0;
  if (FAILED(Store().GetAttribute(static_cast<long>(m_nBoardID), static_cast<long>(axis), 0,
                                  attribute, &value)))
    return 0;
  return static_cast<unsigned long>(value);
}

void CGeneralPropPage::FillListCtrl(int first) {
  RECT rect = {};
  m_list.GetWindowRect(&rect);
  const int width = std::abs(rect.right - rect.left);

  m_list.SetImageList(m_pImageList, LVSIL_SMALL);

  // Columns are made on the first fill only. A list 300 pixels wide gets 200 for the first and
  // about 108 for the second, which the autosize at the end then replaces.
  if (first == 1) {
    const struct {
      UINT title;
      int width;
    } columns[] = {{IDS_INFORMATION_TYPE, (2 * width) / 3},
                   {IDS_INFORMATION_VALUE, static_cast<int>(width * 0.36)}};
    for (int i = 0; i < 2; ++i) {
      char title[MODULE_STRING_SIZE];
      LoadOwn(columns[i].title, title);
      m_list.InsertColumn(i, title, LVCFMT_LEFT, columns[i].width, i);
    }
  }

  const int last = m_nAxisNumber == 0 ? kBoardRows : kAxisRows;
  for (int k = 1; k <= last; ++k) {
    Row row;
    // A rejected row leaves no gap, so a list index says nothing about the row number.
    if (!EvaluateRow(k, row)) continue;
    char label[MODULE_STRING_SIZE];
    LoadOwn(row.label, label);
    // Each row goes in at index 0 and pushes the earlier ones down, so in an unsorted list the
    // highest row number ends on top. The returned index, not 0, is used for the value cell, which
    // stays right even if the control sorts.
    const int index = m_list.InsertItem(LVIF_TEXT | LVIF_IMAGE, 0, label, 0, 0, row.image, 0);
    m_list.SetItemText(index, 1, row.value);
  }

  // Has to follow the inserts, because the width is taken from the texts present at this moment.
  m_list.SetColumnWidth(1, LVSCW_AUTOSIZE);
}

// Builds row k and returns false when it should not be shown. Besides filling the row, it updates
// the m_nNumberOf members, so those are current only after the matching rows have been evaluated.
bool CGeneralPropPage::EvaluateRow(int k, Row& row) {
  const bool boardLevel = m_nAxisNumber == 0;
  unsigned long value = 0;
  // Every query through this lambda overwrites the shared `value`, which is meaningful only when
  // the result is true.
  auto info = [&](unsigned long id) {
    return brisca_get_motion_board_info(DriverBoard(), id, &value) == 0;
  };
  // Rows 12 to 18: store counts; some are left out at 0.
  struct CountRow {
    long attribute;
    UINT label;
    int image;
    bool omitZero;
    unsigned long* member;
  };
  // Indexed by k - 12, so the order here is the row order: k = 14 picks the encoders. It is local
  // because it holds addresses of this object's members. The two digital entries have no member
  // and are only displayed.
  const CountRow counts[] = {
      {ATTR_DIO, 33128, IMAGE_DIGITAL, true, &m_nNumberOfDIO},
      {ATTR_ADCS, 33129, IMAGE_ADC, true, &m_nNumberOfADCs},
      {ATTR_ENCODERS, 33130, IMAGE_ENCODER, false, &m_nNumberOfEncoders},
      {ATTR_DACS, 33131, IMAGE_DAC, true, &m_nNumberOfDACs},
      {ATTR_STEPPERS, 33132, IMAGE_STEPPER, false, &m_nNumberOfSteppers},
      {ATTR_DIGITAL_INPUTS, 33207, IMAGE_DIGITAL, true, nullptr},
      {ATTR_DIGITAL_OUTPUTS, 33208, IMAGE_DIGITAL, true, nullptr},
  };

  switch (k) {
    case 1: {
      if (!info(BOARD_INFO_PRESENT)) return false;
      row.label = IDS_BOARD_FAMILY;
      row.image = IMAGE_BOARD;
      if (value != 0) {
        std::strcpy(row.value, kMotionControl);
        return true;
      }
      // Starts at 0 and the call's result is not checked, so a failed query ends in the VO_LUMERA
      // family text.
      unsigned long controllerClass = 0;
      brisca_get_motion_board_info(DriverBoard(), BOARD_INFO_CONTROLLER_CLASS, &controllerClass);
      LoadOwn(controllerClass == kClassMotionController ? IDS_FAMILY_VO_MOTION
                                                        : IDS_FAMILY_VO_LUMERA,
              row.value);
      return true;
    }
    case 2:
      if (!info(BOARD_INFO_TYPE)) return false;
      row.label = IDS_BOARD_TYPE;
      row.image = IMAGE_BOARD_TYPE;
      Decimal(value, row.value);
      return true;
    case 3: {
      if (!info(BOARD_INFO_BUS)) return false;
      row.label = IDS_BUS_TYPE;
      row.image = IMAGE_BUS;
      const UINT bus = value == 1   ? IDS_BUS_PCI
                       : value == 2 ? IDS_BUS_PXI
                       : value == 4 ? IDS_BUS_FIREWIRE
                       : value == 8 ? IDS_BUS_CAN
                                    : 0;
      // A bus code outside 1, 2, 4 and 8 keeps the row but leaves its value blank.
      if (bus) {
        LoadOwn(bus, row.value);
      }
      return true;
    }
    case 4:
      return EvaluateStatus(row);
    case 5:
    case 6:
    case 7:
    case 8: {
      const FirmwareRow& firmware = kFirmwareRows[k - 5];
      if (!info(firmware.info)) return false;
      // Only the fourth firmware row is dropped on all ones; the other three pass that value to
      // the formatter.
      if (k == 8 && value == 0xFFFFFFFFUL) return false;
      row.label = firmware.label;
      row.image = IMAGE_FIRMWARE;
      GetVersionString(value, row.value);
      return true;
    }
    case 9:
      if (!boardLevel || !info(BOARD_INFO_SERIAL)) return false;
      row.label = IDS_SERIAL_NUMBER;
      row.image = IMAGE_SERIAL;
      // Shown in upper-case hexadecimal without a prefix: 255 reads FF.
      std::snprintf(row.value, sizeof row.value, "%lX", value);
      return true;
    case 10:
      if (!boardLevel) return false;
      m_nNumberOfAxes = ReadAttribute(0, ATTR_NUMBER_OF_AXES);
      row.label = IDS_NUMBER_OF_AXES;
      row.image = IMAGE_AXES;
      Decimal(m_nNumberOfAxes, row.value);
      return true;
    case 11: {
      if (!info(BOARD_INFO_CLOSED_LOOP)) return false;
      row.label = IDS_CLOSED_LOOP;
      row.image = IMAGE_CLOSED_LOOP;
      // An answer other than 0 or 1 leaves the value blank, as with an unknown bus.
      const UINT answer = value == 1 ? IDS_YES : value == 0 ? IDS_NO : 0;
      if (answer) {
        LoadOwn(answer, row.value);
      }
      return true;
    }
    case 12:
    case 13:
    case 14:
    case 15:
    case 16:
    case 17:
    case 18: {
      const CountRow& count = counts[k - 12];
      value = ReadAttribute(m_nAxisNumber, count.attribute);
      // Stored before the zero test, so a count that falls to 0 also resets the member although
      // its row disappears.
      if (count.member) *count.member = value;
      if (count.omitZero && value == 0) return false;
      row.label = count.label;
      row.image = count.image;
      Decimal(value, row.value);
      return true;
    }
    case 19: {
      value = ReadAttribute(m_nAxisNumber, ATTR_AXIS_TYPE);
      for (const AxisType& type : kAxisTypes) {
        if (type.type != value) continue;
        row.label = IDS_AXIS_TYPE;
        row.image = IMAGE_AXES;
        LoadText(HostStringModule(), type.text, row.value);
        return true;
      }
      return false;
    }
    case 20:
      value = ReadAttribute(m_nAxisNumber, ATTR_DEVICE_ID);
      if (value == 0) return false;
      row.label = IDS_DEVICE_ID;
      row.image = IMAGE_AXES;
      Decimal(value, row.value);
      return true;
    // Needs no query and cannot be rejected, so an axis view always has this row.
    case 21:
      row.label = IDS_AXIS_NUMBER;
      row.image = IMAGE_AXES;
      Decimal(m_nAxisNumber, row.value);
      return true;
    default:
      return false;
  }
}

// Starts from "not responding" with the failed icon, and each branch overrides that only when it
// has a better answer. Any path that calls neither `set` nor `fromCsr` with a ready register
// therefore reports no response. Returns false only for an axis of a motion controller class
// board, which gets no status row.
bool CGeneralPropPage::EvaluateStatus(Row& row) {
  const unsigned char board = DriverBoard();
  UINT text = IDS_NOT_RESPONDING;
  row.image = IMAGE_STATUS_FAILED;
  row.label = m_nAxisNumber == 0 ? IDS_DEVICE_STATUS : IDS_AXIS_STATUS;
  long selfTest = 0;
  auto set = [&](UINT id, int image) {
    text = id;
    row.image = image;
  };
  // The register's answer when it was read and the controller is ready.
  auto fromCsr = [&](long status, unsigned short csr) {
    // An unread or not-ready register changes nothing, so the text chosen before the call stands.
    if (status != 0 || !(csr & CSR_READY_TO_RECEIVE)) return;
    if (csr & CSR_POWER_UP_RESET)
      set(IDS_RESET_STATE, IMAGE_STATUS_WORKING);
    else
      set(IDS_WORKING, IMAGE_STATUS_WORKING);
  };
  // A failed class query counts as class 0.
  auto controllerClass = [&] {
    unsigned long value = 0;
    brisca_get_motion_board_info(board, BOARD_INFO_CONTROLLER_CLASS, &value);
    return value;
  };

  // Asked of axis 0 even in an axis view, because being virtual belongs to the whole board. It
  // comes first so that no hardware status query below is made for such a board.
  if (ReadAttribute(0, ATTR_VIRTUAL) != 0) {
    set(IDS_VIRTUAL_BOARD, IMAGE_STATUS_WORKING);
    // Replaces the axis label, since the answer describes the board.
    row.label = IDS_DEVICE_STATUS;
  } else if (m_nAxisNumber == 0) {
    if (controllerClass() == kClassMotionController) {
      // A firmware result of 1 or 2 wins over whatever the register says. The register counts only
      // at result 0, and any other result stays at "not responding".
      const long firmware = CheckFirmwareVersion(board);
      unsigned short csr = 0;
      const long status = brisca_read_csr_rtn(board, &csr);
      if (firmware == 1)
        set(IDS_FIRMWARE_OUT_OF_DATE, IMAGE_STATUS_WARNING);
      else if (firmware == 2)
        set(IDS_FIRMWARE_MISSING, IMAGE_STATUS_WARNING);
      else if (firmware == 0)
        fromCsr(status, csr);
    } else if (CheckIfBoardIsPresent(board) == 1) {
      const unsigned long class2 = controllerClass();
      unsigned short csr = 0;
      const long status = brisca_read_csr_rtn(board, &csr);
      // Only the CAN class runs the self test; for other classes selfTest stays 0 and cannot raise
      // the unknown error below.
      if (class2 == kClassLumeraCan) selfTest = brisca_self_test(board);
      // Codes from -79999 to -70000 are not shown as unknown errors: on a CAN board -70192 falls
      // through to the register, while a result of 5 is reported with its number.
      const bool driverCode = selfTest >= -79999 && selfTest <= -70000;
      if (status == kServoWireNotLoaded && class2 == kClassLumeraServoWire)
        set(IDS_DRIVERS_NOT_LOADED, IMAGE_STATUS_WARNING);
      else if (class2 == kClassLumeraCan && selfTest != 0 && !driverCode)
        set(IDS_UNKNOWN_ERROR, IMAGE_STATUS_FAILED);
      else
        fromCsr(status, csr);
    }
  } else {
    if (controllerClass() == kClassMotionController) return false;
    // A failed read also gives 0, so it too shows as not bound.
    if (ReadAttribute(m_nAxisNumber, ATTR_AXIS_BOUND) == 0) {
      set(IDS_NOT_BOUND, IMAGE_STATUS_WARNING);
    } else {
      unsigned short axisStatus = 0;
      const long axisRead =
          brisca_read_axis_status_rtn(board, MakeResourceId(m_nAxisNumber, 0), &axisStatus);
      unsigned short csr = 0;
      const long status = brisca_read_csr_rtn(board, &csr);
      const unsigned short reset = CSR_READY_TO_RECEIVE | CSR_POWER_UP_RESET;
      // Both bits must be set, and this is tested before axisRead, so a board in reset is reported
      // as such even when the axis status could not be read. Otherwise both reads must have
      // succeeded, and bit 0x80 of the axis status selects the watchdog text.
      if (status == 0 && (csr & reset) == reset)
        set(IDS_AXIS_RESET_STATE, IMAGE_STATUS_WORKING);
      else if (axisRead == 0 && status == 0)
        set((axisStatus & 0x80) ? IDS_WATCHDOG : IDS_WORKING,
            (axisStatus & 0x80) ? IMAGE_STATUS_FAILED : IMAGE_STATUS_WORKING);
    }
  }

  // Needed for the branch that formats: if its string cannot be loaded, this text remains. LoadOwn
  // writes the same preset itself.
  std::strcpy(row.value, kErrorRetrievingItem);
  if (text == IDS_UNKNOWN_ERROR) {
    char format[MODULE_STRING_SIZE];
    // The loaded string serves as the printf format with the self-test code as its one int
    // argument, so edits to that resource must keep a matching placeholder.
    if (LoadModuleString(OwnStringModule(), text, format))
      std::snprintf(row.value, sizeof row.value, format, static_cast<int>(selfTest));
  } else {
    LoadOwn(text, row.value);
  }
  return true;
}
