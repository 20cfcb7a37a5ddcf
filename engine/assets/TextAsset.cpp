/*
 * Builds a text asset from its content and name, leaving the path empty.
 */
#include "engine/assets/TextAsset.h"

namespace engine {

TextAsset::TextAsset(std::string text, std::string name) : Object(std::move(name)), _text(std::move(text)) {}

} // namespace engine
