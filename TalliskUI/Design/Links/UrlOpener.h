#pragma once

#include <QUrl>

namespace tallisk {

// Where the views send a web address to be opened outside the program: the desktop's own handler
// (the default browser). Views take one by reference so tests can record what would have opened.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    virtual void open(const QUrl& url) = 0;

    // The desktop's handler, through QDesktopServices (xdg-open on Linux). Main thread only.
    static UrlOpener& desktop();
};

} // namespace tallisk
