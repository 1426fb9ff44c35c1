#include "Core/Resources/I18n.h"

std::string I18n::get(const std::string& key, const std::vector<std::string>& /*params*/) {
    return key;
}
