// The unit of the targets that make the test programs' precompiled headers
// (cmake/NimbrilTestHeaders.cmake): the headers are its whole content.
