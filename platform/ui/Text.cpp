/*
 * Binds SetText, text and fontSize by name for scenes and scripts.
 */
#include "platform/ui/Text.h"

void Text::Describe(TypeBuilder<Text>& t) {
    t.Op("SetText", &Text::SetText);
    t.Field("text", &Text::text);
    t.Field("fontSize", &Text::fontSize);
}
