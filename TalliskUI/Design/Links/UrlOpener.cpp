/*
 * Opens a web address through QDesktopServices, using one shared opener that is built on first
 * use.
 */
#include "Links/UrlOpener.h"

#include <QDesktopServices>

namespace tallisk {

namespace {

class DesktopUrlOpener final : public UrlOpener {
public:
    void open(const QUrl& url) override { QDesktopServices::openUrl(url); }
};

} // namespace

UrlOpener& UrlOpener::desktop()
{
    static DesktopUrlOpener opener;
    return opener;
}

} // namespace tallisk
