#pragma once

// Stands in for the JSON library's header in the sanitized test build (NIMBRIL_JSON_INSTANCES):
// it includes the real one, then says that the library's heavy templates (the value type, its
// iterators, parser, lexer and writer) are made once, in json_instances.cpp, instead of in every
// unit that reads or writes JSON, where emitting them again and again took a large part of the
// compile time. Units that only declare the types (json_fwd.hpp) see nothing of it.

#include_next <nlohmann/json.hpp>

#include <string>

NLOHMANN_JSON_NAMESPACE_BEGIN

extern template class basic_json<>;

namespace detail {

extern template class iter_impl<const basic_json<>>;
extern template class serializer<basic_json<>>;
extern template class lexer<basic_json<>, iterator_input_adapter<const char*>>;
extern template class parser<basic_json<>, iterator_input_adapter<const char*>>;
extern template class lexer<basic_json<>, iterator_input_adapter<std::string::const_iterator>>;
extern template class parser<basic_json<>, iterator_input_adapter<std::string::const_iterator>>;
extern template class json_sax_dom_parser<basic_json<>>;
extern template class json_sax_dom_callback_parser<basic_json<>>;

}  // namespace detail
NLOHMANN_JSON_NAMESPACE_END
