/*
 * Answers requests for icon files from memory, from the record of failures, or by a read on the
 * thread pool. A path's entry in the loading table marks a read under way, and later requests join
 * its waiting list. The result is posted back to this object, where it is recorded before the
 * waiting callbacks run. The tables are therefore touched on one thread and need no lock.
 */
#include "Icons/IconImages.h"

#include "Imaging/ImageDecoder.h"

#include <QCoreApplication>
#include <QThreadPool>

#include <fstream>
#include <iterator>

namespace tallisk {

IconImages& IconImages::shared()
{
    // Not destroyed at exit, so a read still running then has a valid object to post to.
    static IconImages* made = new IconImages;
    return *made;
}

std::optional<QImage> IconImages::image(const QString& path) const
{
    const auto found = m_images.constFind(path);
    if (found == m_images.constEnd()) return std::nullopt;
    return *found;
}

bool IconImages::knownMissing(const QString& path, int version) const
{
    const auto found = m_missing.constFind(path);
    return found != m_missing.constEnd() && *found == version;
}

void IconImages::request(const QString& path, int version, QObject* receiver,
                         std::function<void(std::optional<QImage>)> done)
{
    // Both early answers call `done` before `request` returns, so callers must be ready for that.
    if (const auto found = image(path)) {
        done(found);
        return;
    }
    if (knownMissing(path, version)) {
        done(std::nullopt);
        return;
    }
    auto& waiting = m_loading[path];
    waiting.push_back(Waiting{receiver, std::move(done)});
    // The first request in the list has already started the read.
    if (waiting.size() > 1) return;
    ++m_reads;
    QThreadPool::globalInstance()->start([this, path, version] {
        std::optional<QImage> loaded = load(path);
        QMetaObject::invokeMethod(
            this,
            [this, path, version, loaded = std::move(loaded)] { finish(path, version, loaded); },
            Qt::QueuedConnection);
    });
}

void IconImages::finish(const QString& path, int version, std::optional<QImage> image)
{
    if (image) {
        m_images.insert(path, *image);
    } else {
        m_missing.insert(path, version);
    }
    // Taken out before the callbacks run: one that requests the same path again finds the recorded
    // result and cannot alter the list being walked.
    const std::vector<Waiting> waiting = m_loading.take(path);
    for (const Waiting& each : waiting) {
        if (each.receiver) each.done(image);
    }
}

std::optional<QImage> IconImages::load(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    if (!in) return std::nullopt;
    std::string bytes;
    bytes.reserve(64 * 1024);
    char buffer[64 * 1024];
    // The last, short piece makes `read` fail, yet `gcount` is above zero, so it is still
    // appended.
    while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
        bytes.append(buffer, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxFileBytes) return std::nullopt;
    }
    try {
        const DecodedImage decoded = ImageDecoder::decode(bytes);
        // This image borrows the decoder's bytes, so it must not outlive `decoded`.
        const QImage view(decoded.rgba.data(), static_cast<int>(decoded.width),
                          static_cast<int>(decoded.height), static_cast<int>(decoded.width * 4),
                          QImage::Format_RGBA8888);
        // A copy that owns its pixels, premultiplied for drawing.
        return view.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    } catch (const ImageError&) {
        return std::nullopt;
    }
}

} // namespace tallisk
