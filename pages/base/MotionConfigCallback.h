// The host's notification function. Caller-cleaned, no result.
//
// Code 4 carries the new feedback type as a number in the text argument
// itself: a host must read `(long)text` for it, never the pointed-to bytes.
#pragma once

typedef void(__cdecl* MotionConfigCallback)(char* text, long code, void* context);

enum MotionConfigCallbackCode : long {
  CALLBACK_NAME_CHANGED = 1,            // text: the name edit's text
  CALLBACK_AXIS_TYPE_CHANGED = 2,       // text: null
  CALLBACK_CONTEXT_HELP = 3,            // text: the help topic, never empty
  CALLBACK_FEEDBACK_TYPE_CHANGED = 4,   // text: the feedback type as a number
  CALLBACK_FEEDBACK_TYPE_COMMITTED = 5, // text: null
};
