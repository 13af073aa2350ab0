// The program icon (resource 128), as XPM data.
#pragma once

extern const char* const kTolvaneIconXpm[];
