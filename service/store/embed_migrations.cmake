# Writes a C++ file holding every migrations/NNN_name.sql as a string, so the
# service carries its schema and never reads it from the source tree. Refuses
# a name that is not NNN_name.sql and a gap in the numbers.
#   cmake -DSOURCE=<migrations folder> -DOUT=<file.cpp> -P embed_migrations.cmake
file(GLOB files RELATIVE ${SOURCE} ${SOURCE}/*)
list(SORT files)
set(entries "")
set(expected 1)
foreach(name IN LISTS files)
  if(NOT name MATCHES "^([0-9][0-9][0-9])_([a-z0-9_]+)\\.sql$")
    message(FATAL_ERROR "migrations/${name}: a migration is named NNN_name.sql")
  endif()
  math(EXPR version "${CMAKE_MATCH_1}")
  set(label ${CMAKE_MATCH_2})
  if(NOT version EQUAL expected)
    message(FATAL_ERROR "migrations/${name}: expected number ${expected} next")
  endif()
  file(READ ${SOURCE}/${name} sql)
  if(sql MATCHES "\\)qvsql\"")
    message(FATAL_ERROR "migrations/${name} holds the text that ends its string")
  endif()
  string(APPEND entries "      {${version}, \"${label}\", R\"qvsql(${sql})qvsql\"},\n")
  math(EXPR expected "${expected} + 1")
endforeach()

set(text "// Written by embed_migrations.cmake from migrations/*.sql.
#include \"store/migrations.h\"

namespace qv::service {

const std::vector<Migration>& knownMigrations() {
  static const std::vector<Migration> all = {
${entries}  };
  return all;
}

}  // namespace qv::service
")
# Rewritten only when it changed, so an unchanged schema rebuilds nothing.
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
