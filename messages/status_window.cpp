// SPDX-License-Identifier: GPL-3.0-or-later
#include "messages/status_window.h"

#include <cstdarg>
#include <cstdio>

#include "messages/message_box.h"

namespace tolvane {

namespace {

constexpr std::size_t kMaxLines = 20;
constexpr const char* kQueryCaption = "Tolvane Query.";
constexpr const char* kStatusCaption = "Tolvane Status";

}  // namespace

void CStatusWindow::AddLine(const std::string& text) {
    if (m_lines.size() < kMaxLines) {
        m_lines.push_back(text);
    }
}

void CStatusWindow::AddFormatted(const char* format, ...) {
    // Measure first, then format into a buffer of exactly that size: a long
    // location name is shown whole instead of being cut at a fixed width.
    va_list args;
    va_start(args, format);
    va_list again;
    va_copy(again, args);
    const int length = std::vsnprintf(nullptr, 0, format, args);
    va_end(args);
    if (length < 0) {
        va_end(again);
        return;
    }
    std::string line(std::size_t(length) + 1, '\0');
    std::vsnprintf(line.data(), line.size(), format, again);
    va_end(again);
    line.resize(std::size_t(length));
    AddLine(line);
}

int CStatusWindow::Show(const char* text, Kind kind, WindowHandle owner) {
    if (text != nullptr) {
        m_lines.emplace_back(text);
    }
    if (m_lines.empty()) {
        return ' ';
    }

    std::string boxText;
    while (!m_lines.empty()) {
        boxText += m_lines.front();
        m_lines.pop_front();
        if (!m_lines.empty()) {
            boxText += '\n';
        }
    }

    char result = ' ';
    if (kind == kQuestion) {
        if (m_strCaption.empty()) {
            m_strCaption = kQueryCaption;
        }
        const unsigned flags = kMbYesNo | kMbIconInformation | (m_defaultNo ? kMbDefButton2 : 0u);
        result = ShowMessageBox(owner, boxText, m_strCaption, flags) == kIdYes ? 'Y' : 'N';
    } else {
        if (m_strCaption.empty()) {
            m_strCaption = kStatusCaption;
        }
        ShowMessageBox(owner, boxText, m_strCaption, kMbOk | kMbIconInformation);
    }

    // The caption and the default button apply to one box only.
    m_strCaption.clear();
    m_defaultNo = false;
    return result;
}

}  // namespace tolvane
