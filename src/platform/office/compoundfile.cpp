/*
 * Builds a version-3 compound file with one stream, writing each region in turn to the device:
 * header, stream data, mini FAT, directory, FAT, then DIFAT. The sector plan is fixed first. A
 * stream under 4096 bytes is cut into 64-byte mini sectors held in the root's mini-stream
 * container, and a larger one fills 512-byte sectors directly. The FAT and DIFAT sizes depend on a
 * total sector count that includes themselves, so they are found by iteration. The in-memory FAT
 * then chains each region, and the header points at the directory, the mini FAT, the FAT and the
 * DIFAT.
 */
#include "office/compoundfile.h"

#include <QIODevice>
#include <QtEndian>

#include <algorithm>
#include <vector>

namespace rg::office {

namespace {

// Reserved ids that take the place of a next-sector number in the FAT.
constexpr quint32 kFreeSect = 0xFFFFFFFF;
constexpr quint32 kEndOfChain = 0xFFFFFFFE;
constexpr quint32 kFatSect = 0xFFFFFFFD;
constexpr quint32 kDifSect = 0xFFFFFFFC;
constexpr quint32 kNoStream = 0xFFFFFFFF;

constexpr int kSector = 512;
constexpr int kMiniSector = 64;
constexpr int kMiniCutoff = 4096;
constexpr int kIdsPerSector = kSector / 4;   // 128
constexpr int kHeaderDifat = 109;

// Rounds up: 513 bytes in 512-byte units gives 2, and 0 bytes gives 0.
int sectorsFor(qint64 bytes, int unit) { return int((bytes + unit - 1) / unit); }

void put16(char* p, quint16 v) { qToLittleEndian(v, p); }
void put32(char* p, quint32 v) { qToLittleEndian(v, p); }

// Class id of an Excel 97-2003 workbook, on the root storage.
const unsigned char kExcelClsid[16] = {0x20, 0x08, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00,
                                       0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46};

// Fills one 128-byte entry. Type 0 leaves it unused, with an empty name. The name is stored as
// UTF-16, cut to 31 units, and its length field counts bytes including the terminator: "Workbook"
// gives (8+1)*2 = 18. Both sibling links are empty and the child link comes from the caller.
void dirEntry(char* e, const QString& name, quint8 type, quint32 child, quint32 start,
              quint32 size, const unsigned char* clsid)
{
    std::fill(e, e + 128, 0);
    if (type != 0) {
        const int len = std::min<int>(int(name.size()), 31);
        for (int i = 0; i < len; ++i)
            put16(e + 2 * i, name[i].unicode());
        put16(e + 64, quint16((len + 1) * 2));
    }
    e[66] = char(type);
    e[67] = type != 0 ? 1 : 0; // black
    put32(e + 68, kNoStream);
    put32(e + 72, kNoStream);
    put32(e + 76, child);
    if (clsid)
        std::copy(clsid, clsid + 16, e + 80);
    put32(e + 116, start);
    put32(e + 120, size);
}

} // namespace

bool writeCompoundFile(QIODevice& device, const QString& name, const QByteArray& data)
{
    const qint64 size = data.size();
    // Empty data is not mini, and its entry gets no start sector. 4095 bytes is mini, 4096 is not.
    const bool mini = size > 0 && size < kMiniCutoff;

    // Sector plan: [stream or mini-stream container][mini FAT][directory][FAT][DIFAT]
    const int miniSectors = mini ? sectorsFor(size, kMiniSector) : 0;
    // For mini data, the data sectors hold the container: 100 bytes is 2 mini sectors, or 128
    // bytes, which fits in one sector.
    const int dataSectors = mini ? sectorsFor(qint64(miniSectors) * kMiniSector, kSector)
                                 : sectorsFor(size, kSector);
    // Each mini FAT sector holds 128 ids, and at least one is written.
    const int miniFatSectors = mini ? std::max(1, sectorsFor(qint64(miniSectors) * 4, kSector)) : 0;
    const int dirSectors = 1;
    const int base = dataSectors + miniFatSectors + dirSectors;
    int fatSectors = 0, difatSectors = 0;
    // Fixed point: the FAT must also cover its own sectors and the DIFAT's. With base 3, total 3
    // needs 1 FAT sector; the next round's total of 4 still needs 1, so the loop stops. A DIFAT
    // sector lists 127 ids because its last slot links the next DIFAT sector.
    for (;;) {
        const int total = base + fatSectors + difatSectors;
        const int needFat = sectorsFor(total, kIdsPerSector);
        const int needDifat =
            needFat > kHeaderDifat ? sectorsFor(needFat - kHeaderDifat, kIdsPerSector - 1) : 0;
        if (needFat == fatSectors && needDifat == difatSectors)
            break;
        fatSectors = needFat;
        difatSectors = needDifat;
    }
    const quint32 firstMiniFat = quint32(dataSectors);
    const quint32 firstDir = firstMiniFat + quint32(miniFatSectors);
    const quint32 firstFat = firstDir + dirSectors;
    const quint32 firstDifat = firstFat + quint32(fatSectors);

    // FAT
    std::vector<quint32> fat(size_t(fatSectors) * kIdsPerSector, kFreeSect);
    // Links count consecutive sectors from first, and the last one gets kEndOfChain; a count of 0
    // writes nothing.
    auto chain = [&](quint32 first, int count) {
        for (int i = 0; i < count; ++i)
            fat[first + i] = i + 1 < count ? first + i + 1 : kEndOfChain;
    };
    // The data region starts at sector 0, right after the header.
    chain(0, dataSectors);
    chain(firstMiniFat, miniFatSectors);
    chain(firstDir, dirSectors);
    for (int i = 0; i < fatSectors; ++i)
        fat[firstFat + i] = kFatSect;
    for (int i = 0; i < difatSectors; ++i)
        fat[firstDifat + i] = kDifSect;

    // Header
    QByteArray header(kSector, '\0');
    char* h = header.data();
    const unsigned char sig[8] = {0xD0, 0xCF, 0x11, 0xE0, 0xA1, 0xB1, 0x1A, 0xE1};
    std::copy(sig, sig + 8, h);
    put16(h + 24, 0x003E);
    put16(h + 26, 0x0003);
    put16(h + 28, 0xFFFE);
    put16(h + 30, 9);
    put16(h + 32, 6);
    // FAT sector count, then the starts of the directory, mini FAT and DIFAT; an absent region
    // gets kEndOfChain.
    put32(h + 44, quint32(fatSectors));
    put32(h + 48, firstDir);
    put32(h + 56, kMiniCutoff);
    put32(h + 60, mini ? firstMiniFat : kEndOfChain);
    put32(h + 64, quint32(miniFatSectors));
    put32(h + 68, difatSectors ? firstDifat : kEndOfChain);
    put32(h + 72, quint32(difatSectors));
    // The header lists up to 109 FAT sector ids and marks the other slots free; the rest go to
    // DIFAT sectors.
    for (int i = 0; i < kHeaderDifat; ++i)
        put32(h + 76 + 4 * i, i < fatSectors ? firstFat + quint32(i) : kFreeSect);

    auto writeAll = [&](const char* p, qint64 n) { return device.write(p, n) == n; };
    if (!writeAll(header.constData(), header.size()))
        return false;

    // Stream data (or the mini-stream container), padded to whole sectors.
    if (!writeAll(data.constData(), size))
        return false;
    // Pads the data region to whole sectors. For mini data this also covers the container's unused
    // mini sectors.
    const QByteArray pad(int(qint64(dataSectors) * kSector - size), '\0');
    if (!writeAll(pad.constData(), pad.size()))
        return false;

    // Mini FAT
    if (mini) {
        // Filled with 0xFF so unused entries read as free; mini sectors are chained in order from
        // 0.
        QByteArray miniFat(miniFatSectors * kSector, '\xFF');
        for (int i = 0; i < miniSectors; ++i)
            put32(miniFat.data() + 4 * i, i + 1 < miniSectors ? quint32(i + 1) : kEndOfChain);
        if (!writeAll(miniFat.constData(), miniFat.size()))
            return false;
    }

    // Directory: root, the stream, two unused entries.
    QByteArray dir(kSector, '\0');
    // The root's start and size describe the mini-stream container at sector 0, and its child is
    // entry 1, the stream.
    dirEntry(dir.data(), QStringLiteral("Root Entry"), 5, 1, mini ? 0 : kEndOfChain,
             mini ? quint32(miniSectors * kMiniSector) : 0, kExcelClsid);
    // Start 0 means mini sector 0 of the container for mini data, or file sector 0 otherwise; an
    // empty stream gets kEndOfChain.
    dirEntry(dir.data() + 128, name, 2, kNoStream, size ? 0 : kEndOfChain, quint32(size), nullptr);
    dirEntry(dir.data() + 256, {}, 0, kNoStream, 0, 0, nullptr);
    dirEntry(dir.data() + 384, {}, 0, kNoStream, 0, 0, nullptr);
    if (!writeAll(dir.constData(), dir.size()))
        return false;

    // FAT sectors
    QByteArray fatBytes(int(fat.size() * 4), '\0');
    for (size_t i = 0; i < fat.size(); ++i)
        put32(fatBytes.data() + 4 * i, fat[i]);
    if (!writeAll(fatBytes.constData(), fatBytes.size()))
        return false;

    // DIFAT sectors: 127 FAT sector ids each, then the next DIFAT sector.
    for (int s = 0; s < difatSectors; ++s) {
        QByteArray sector(kSector, '\xFF');
        for (int i = 0; i < kIdsPerSector - 1; ++i) {
            // DIFAT sector s lists FAT ids from 109 + 127*s on; slots past the last FAT sector
            // keep 0xFF.
            const int fatIndex = kHeaderDifat + s * (kIdsPerSector - 1) + i;
            if (fatIndex < fatSectors)
                put32(sector.data() + 4 * i, firstFat + quint32(fatIndex));
        }
        put32(sector.data() + 4 * (kIdsPerSector - 1),
              s + 1 < difatSectors ? firstDifat + quint32(s + 1) : kEndOfChain);
        if (!writeAll(sector.constData(), sector.size()))
            return false;
    }
    return true;
}

} // namespace rg::office
