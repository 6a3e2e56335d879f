// The tests link without the text service when it is not part of the
// build; this weak stand-in gives every id as "#<id>". The real
// GetLangText, when linked, takes its place.
#include <string>

__attribute__((weak)) std::string GetLangText(int id)
{
    return "#" + std::to_string(id);
}
