/*
 * Registers the note component and exposes its text as an authored field.
 */
#include "game/shell/Comment.h"

namespace roadside {

ENGINE_REGISTER(Comment);

void Comment::Bind(engine::TypeBuilder<Comment>& t) {
    t.field("text", &Comment::text);
}

}  // namespace roadside
