// The real header, then the declarations of what is made here.
#include <nlohmann/json.hpp>

NLOHMANN_JSON_NAMESPACE_BEGIN

template class basic_json<>;

namespace detail {

// The mutable iterator is left to its users: some of its members do not compile for every value
// type, which only a use instantiates.
template class iter_impl<const basic_json<>>;
template class serializer<basic_json<>>;
template class lexer<basic_json<>, iterator_input_adapter<const char*>>;
template class parser<basic_json<>, iterator_input_adapter<const char*>>;
template class lexer<basic_json<>, iterator_input_adapter<std::string::const_iterator>>;
template class parser<basic_json<>, iterator_input_adapter<std::string::const_iterator>>;
template class json_sax_dom_parser<basic_json<>>;
template class json_sax_dom_callback_parser<basic_json<>>;

}  // namespace detail
NLOHMANN_JSON_NAMESPACE_END
