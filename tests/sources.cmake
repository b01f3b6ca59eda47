set(TEST_SOURCES)
# Each test folder keeps its parts in list files of its own (tests/<folder>/*.cmake).
foreach(dir support engine content game world player inventory living menus ads app)
  include_parts(tests/${dir})
endforeach()
