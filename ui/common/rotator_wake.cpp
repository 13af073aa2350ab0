// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/common/rotator_wake.h"

#include <QMetaObject>
#include <QObject>

namespace tolvane {

Rotator::Wake WakeOnThreadOf(QObject* receiver, std::function<void()> deliver) {
    return [receiver, deliver = std::move(deliver)] {
        QMetaObject::invokeMethod(receiver, deliver, Qt::QueuedConnection);
    };
}

}  // namespace tolvane
