/*
 * Checks the sound resources from a few header bytes, without a decoder. The length test resolves
 * each name in its table to a full path, loads the file and hands the bytes to the header reader,
 * then compares channels, rate and seconds with fixed bounds. The other test walks the fixture's
 * inventory and only asks whether each file exists.
 */
#include "ResourceFixture.h"

#include <cstdint>
#include <optional>

namespace {

struct OggVorbisInfo {
    int channels = 0;
    std::uint32_t rate = 0;
    double seconds = 0;
};

std::uint64_t littleEndian(const std::string& bytes, std::size_t at, int count)
{
    // Goes from the highest byte down, so the bytes 44 AC 00 00 give 0xAC44, which is 44100. The
    // caller must have checked that all count bytes lie inside the string.
    std::uint64_t value = 0;
    for (int i = count - 1; i >= 0; --i)
        value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
    return value;
}

// The identification header of the first stream and the last page's sample
// position: enough to know what plays and for how long, without decoding.
std::optional<OggVorbisInfo> readOggVorbis(const std::string& bytes)
{
    if (bytes.compare(0, 4, "OggS") != 0)
        return std::nullopt;
    const std::size_t id = bytes.find(std::string("\x01vorbis", 7));
    // The rate is the last field read and ends at id + 15, so 16 bytes must be there.
    if (id == std::string::npos || id + 16 > bytes.size())
        return std::nullopt;
    OggVorbisInfo info;
    info.channels = static_cast<unsigned char>(bytes[id + 11]);
    info.rate = static_cast<std::uint32_t>(littleEndian(bytes, id + 12, 4));
    const std::size_t last = bytes.rfind("OggS");
    if (last == std::string::npos || last + 14 > bytes.size() || info.rate == 0)
        return std::nullopt;
    // The sample position is 8 bytes at offset 6 of the page: 88200 samples at 44100 Hz give 2.0
    // seconds. A zero rate was refused above because it divides here.
    info.seconds = double(littleEndian(bytes, last + 6, 8)) / info.rate;
    return info;
}

using SoundsTest = ResourceFixture;

TEST_F(SoundsTest, EverySoundIsOggVorbisOfAFittingLength)
{
    struct Case {
        const char* file;
        double shortest, longest; // seconds
    };
    // The default alarm loops, so it is a phrase; the effects are short.
    const Case cases[] = {
        { "mp3/normal.ogg", 2.0, 8.0 },
        { "mp3/tic.ogg", 0.01, 0.2 },
        { "mp3/button.ogg", 0.03, 0.5 },
        { "mp3/changed.ogg", 0.2, 1.5 },
        { "mp3/done.ogg", 0.2, 1.5 },
        { "mp3/mon_delete.ogg", 0.2, 1.5 },
        { "mp3/mon_slotChoice.ogg", 0.1, 1.5 },
    };
    // A sound added to the inventory without a row here fails the test. Only the counts are
    // compared, not the names.
    ASSERT_EQ(std::size(cases), inventory()["sounds"].size());
    for (const Case& c : cases) {
        auto bytes = engine::FileUtils::get().getStringFromFile(engine::FileUtils::get().fullPathForFilename(c.file));
        ASSERT_TRUE(bytes) << c.file;
        auto info = readOggVorbis(*bytes);
        ASSERT_TRUE(info) << c.file << " is not Ogg Vorbis";
        EXPECT_EQ(info->channels, 1) << c.file;
        EXPECT_EQ(info->rate, 44100u) << c.file;
        EXPECT_GE(info->seconds, c.shortest) << c.file;
        EXPECT_LE(info->seconds, c.longest) << c.file;
    }
}

TEST_F(SoundsTest, TheInventoryListsOnlySoundsThatExist)
{
    for (const auto& sound : inventory()["sounds"])
        EXPECT_TRUE(engine::FileUtils::get().isFileExist(engine::FileUtils::get().fullPathForFilename(sound.get<std::string>())))
            << sound;
}

} // namespace
