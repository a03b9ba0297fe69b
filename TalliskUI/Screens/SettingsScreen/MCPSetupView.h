#pragma once

#include <QWidget>

class QPushButton;

namespace tallisk {

class OutlineButton;

// How to connect an AI assistant: a sentence, the configuration text to paste into the assistant's
// list of MCP servers (selectable), and a button that copies it. The button reads "Copied" for
// 1.6 seconds after each press, counted from the first press of a run of presses.
class MCPSetupView final : public QWidget {
public:
    static constexpr int kCopiedMilliseconds = 1600;

    MCPSetupView(const QString& config, QWidget* parent = nullptr);

    const QString& config() const { return m_config; }
    bool copied() const { return m_copied; }
    OutlineButton& copyButton() const { return *m_copy; }
    void copy();

private:
    void setCopied(bool copied);

    QString m_config;
    bool m_copied = false;
    OutlineButton* m_copy;
};

} // namespace tallisk
