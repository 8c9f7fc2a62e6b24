// Resource ids of VOMotionConfig.dll.
#pragma once
