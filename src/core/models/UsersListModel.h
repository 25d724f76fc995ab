#pragma once

namespace baize::core {

// Bound and rebuilt with the session objects; holds nothing.
class UsersListModel {};

}  // namespace baize::core
