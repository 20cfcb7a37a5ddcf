/*
 * Fills a song's settings from its JSON fields and derives the name that analytics receive. The
 * field names are the keys of the asset, so renaming one here means changing the data too.
 */
#include "game/rhythm/SongInfor.h"

#include "engine/render/SpriteReference.h"
#include "engine/text/Utf8.h"
#include "game/rhythm/AssetFields.h"

namespace Game {

void SongInfor::Read(const engine::JsonFields& fields) {
    fields.Read("SongId", SongId);
    fields.Read("SongIndex", SongIndex);
    engine::SpriteReference::Read(fields, "SprSongIcon", SprSongIcon);
    fields.Read("SongName", SongName);
    fields.ReadEnum("UnLockType", UnLockType);
    fields.Read("SongPrice", SongPrice);
    fields.ReadEnum("SoundID", SoundID);
    fields.Read("StartTry", StartTry);
    fields.Read("TryDuration", TryDuration);
    ReadAssetRef(fields, "JsonData", JsonData);
    fields.Read("BarCount", BarCount);
    fields.Read("NoteCount", NoteCount);
    fields.Read("NoteDelay", NoteDelay);
    fields.Read("NoteToPerfect", NoteToPerfect);
    fields.Read("BaseReward", BaseReward);
    fields.Read("Star", Star);
}

// "My Song" becomes "my_song". Replacing single bytes is fine in UTF-8, where a space byte never
// occurs inside a longer character.
std::string SongInfor::MusicName() const {
    std::string name = engine::Utf8::ToLower(SongName);
    for (char& c : name)
        if (c == ' ') c = '_';
    return name;
}

} // namespace Game
