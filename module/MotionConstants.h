// Constants shared by the module's source files. Internal linkage: each
// file that includes this header holds its own copies.
#pragma once

#include <afxwin.h>

#include <string>

// The numbers are not in ascending order; sorting the entries would change which name each index
// gives.
static const CString VirtualBoardNames[4] = {
    "Virtual 2629", "Virtual 2618", "Virtual 2638", "Virtual 2652"};

// Indexed by software type.
static const CString MotionSoftwareNames[7] = {
    "", "Brisca Software", "Brisca VIs", "Tarnel Software", "Tarnel VIs",
    "Brisca Servo Tune", "Tarnel Servo Tune"};

// Registry sub-keys under the maker's key, same index. Entries 5 and 6 are
// bare names, not paths under "Motion\".
static const CString MotionSoftwareKeys[7] = {
    "", "Motion\\Brisca", "Motion\\Brisca Virtual Instruments", "Motion\\Tarnel",
    "Motion\\Tarnel Virtual Instruments", "Brisca Servo Tune", "Tarnel Servo Tune"};

// No leading backslash, because HelpPathForHostFolder appends it to a folder that still ends in
// one: "C:\Host\" gives "C:\Host\Help\vomotion.chm". The string is built at run time, before
// DllMain needs it; the initializer of a global in another file must not rely on it through that
// function, as the order between files is not fixed.
static const std::string HelpFileName = "Help\\vomotion.chm";
// In HTML Help's notation "::/" separates the compiled file from a page inside it, so a topic goes
// directly after the file's path, as in "C:\Host\Help\vomotion.chm::/Motion_and_Orrery.html".
static const std::string HostHelpTopic = "::/Motion_and_Orrery.html";
// This name and CReferenceHelpFileName start with a backslash, unlike HelpFileName, so they fit a
// folder given without a trailing one; after GetModuleFolder's result the backslash would be
// doubled.
static const std::string VIHelpFileName = "\\VO-Motion VI Help.chm";
static const std::string VIHelpTopic = "::/VO-Motion VI Help.html";
static const std::string CReferenceHelpFileName = "\\MotionCReferenceHelp.chm";
static const std::string FunctionHelpTopic = "::/VO-Motion Function Help.html";

// Help topics of the configuration tabs.
static const std::string MLfirmwareTabTopic = "::/eMLfirmwareTab.html";
// The constants of this group are named after their page without its leading e, plus Topic:
// eMLgeneralTab.html gives MLgeneralTabTopic. Exceptions are noted where they occur.
static const std::string MLgeneralTabTopic = "::/eMLgeneralTab.html";
static const std::string MLgeneralTabLMTopic = "::/eMLgeneralTabLM.html";
static const std::string MLresourcesTabTopic = "::/eMLresourcesTab.html";
static const std::string MLstatusTabTopic = "::/eMLstatusTab.html";
static const std::string MotionCanSettingsTopic = "::/eMotionCanSettings.html";
static const std::string DRLdeviceAttributesTabTopic = "::/eDRLdeviceAttributesTab.html";
static const std::string DRLonboardMemoryManagerTabTopic = "::/eDRLonboardMemoryManagerTab.html";
static const std::string ISLcurrentSettingsTabTopic = "::/eISLcurrentSettingsTab.html";
static const std::string ISLinitializationPreferencesTabTopic = "::/eISLinitializationPreferencesTab.html";
// The page's name has an underscore after Motion that the constant lacks, so it cannot be derived
// from the constant's name.
static const std::string MotionDefault0187VectorSpacesTabTopic = "::/eMotion_Default0187VectorSpacesTab.html";
static const std::string SSLcenterTabTopic = "::/eSSLcenterTab.html";
static const std::string AxisConfigurationTabTopic = "::/eAxisConfigurationTab.html";
static const std::string AxisConfigurationSinusoidalCommutationTabTopic = "::/eAxisConfigurationSinusoidalCommutationTab.html";
static const std::string AxisConfigurationStepperSettingsTabTopic = "::/eAxisConfigurationStepperSettingsTab.html";
static const std::string ASLmotionIOTabTopic = "::/eASLmotionIOTab.html";
static const std::string ASLbreakpointAndTriggerTabTopic = "::/eASLbreakpointAndTriggerTab.html";
static const std::string ASLcontrolLoopTabTopic = "::/eASLcontrolLoopTab.html";
static const std::string ASLmiscellaneousTabTopic = "::/eASLmiscellaneousTab.html";
static const std::string ASLstaticFrictionTabTopic = "::/eASLstaticFrictionTab.html";
static const std::string TSLtrajectorySettingsTabTopic = "::/eTSLtrajectorySettingsTab.html";
static const std::string TSLmoveConstraintsTabTopic = "::/eTSLmoveConstraintsTab.html";
// Ends like SSLcenterTabTopic but names another page; only the prefix tells the two apart.
static const std::string FRSLcenterTabTopic = "::/eFRSLcenterTab.html";
static const std::string FRSLforwardLimitTabTopic = "::/eFRSLforwardLimitTab.html";
static const std::string FRSLhomeTabTopic = "::/eFRSLhomeTab.html";
static const std::string FRSLindexTabTopic = "::/eFRSLindexTab.html";
static const std::string FRSLreverseLimitTabTopic = "::/eFRSLreverseLimitTab.html";
static const std::string FRSLsequenceTabTopic = "::/eFRSLsequenceTab.html";
static const std::string DigitalIOSettingsTabTopic = "::/eDigitalIOSettingsTab.html";
static const std::string GearingSettingsTabTopic = "::/eGearingSettingsTab.html";
static const std::string ADCSettingsTabTopic = "::/eADCSettingsTab.html";
static const std::string EncoderSettingsTabTopic = "::/eEncoderSettingsTab.html";
static const std::string PWMSettingsTabTopic = "::/ePWMSettingsTab.html";
// Dropping the e would leave a name that begins with a digit, which C++ does not allow, so the
// seven constants from here put Plot in front: e1DILmainTab becomes Plot1DILmainTabTopic.
static const std::string Plot1DILmainTabTopic = "::/e1DILmainTab.html";
static const std::string Plot1DILadvancedTabTopic = "::/e1DILadvancedTab.html";
static const std::string Plot1DILmiscPlotsTabTopic = "::/e1DILmiscPlotsTab.html";
static const std::string Plot2DILmainTabTopic = "::/e2DILmainTab.html";
static const std::string Plot2DILadvancedTabTopic = "::/e2DILadvancedTab.html";
static const std::string Plot2DILmiscPlotsTabTopic = "::/e2DILmiscPlotsTab.html";
static const std::string Plot2DILpositionPlotTabTopic = "::/e2DILpositionPlotTab.html";
static const std::string STLbodeTabTopic = "::/eSTLbodeTab.html";
// This topic and STLstaticFrictionTabTopic have counterparts with the prefix ASL above; the two
// pairs lead to different pages.
static const std::string STLcontrolLoopTabTopic = "::/eSTLcontrolLoopTab.html";
static const std::string STLmainTabTopic = "::/eSTLmainTab.html";
static const std::string STLstaticFrictionTabTopic = "::/eSTLstaticFrictionTab.html";
static const std::string STLstepResponseTabTopic = "::/eSTLstepResponseTab.html";
static const std::string STLtrajectoryTabTopic = "::/eSTLtrajectoryTab.html";
