// SPDX-License-Identifier: GPL-3.0-or-later
// When the user hears that saving fails. A store that is saved again and
// again (the location file, the settings) tells a failure when saving starts
// failing, not again at every later attempt; a save that works again re-arms
// the message.
#pragma once

namespace tolvane {

class TellOnce {
public:
    // Takes one save's outcome; true when its failure is to be told now.
    bool Tell(bool saved) {
        const bool tell = !saved && !m_failing;
        m_failing = !saved;
        return tell;
    }
    // The last save failed.
    bool Failing() const { return m_failing; }

private:
    bool m_failing = false;
};

}  // namespace tolvane
