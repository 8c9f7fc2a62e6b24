// Classes and functions the host reaches in VOMotionConfig.dll. The module's
// own sources are compiled with VOMOTIONCONFIG_BUILD.
#pragma once

#ifdef VOMOTIONCONFIG_BUILD
#define VO_EXPORT __declspec(dllexport)
#else
#define VO_EXPORT __declspec(dllimport)
#endif
