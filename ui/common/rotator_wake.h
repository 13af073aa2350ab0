// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt event loop's side of a Rotator (rotator/rotator.h): its worker's
// wake arranges for `deliver` to run on `receiver`'s thread.
#pragma once

#include <functional>

#include "rotator/rotator.h"

class QObject;

namespace tolvane {

// `receiver` must own the Rotator (or outlive it): the Rotator stops waking
// before it goes, and a call queued for a receiver that has gone is dropped.
Rotator::Wake WakeOnThreadOf(QObject* receiver, std::function<void()> deliver);

}  // namespace tolvane
