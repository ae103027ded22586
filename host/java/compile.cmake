# Compiles the JVM host into two class folders (see CMakeLists.txt) and clears the settings
# folders of the runs.
string(REPLACE "|" ";" CONFIG "${CONFIG}")
file(REMOVE_RECURSE ${BRIDGE} ${HOST} ${CONFIG})
file(MAKE_DIRECTORY ${BRIDGE} ${HOST})
execute_process(COMMAND ${JAVAC} -Xlint:all -Werror -d ${BRIDGE}
                  ${SRC}/HostLog.java ${SRC}/AndroidJNI.java ${TEST}/HostBridgeTest.java
                RESULT_VARIABLE bridge_result)
if(NOT bridge_result EQUAL 0)
  message(FATAL_ERROR "javac failed for the bridge classes")
endif()
execute_process(COMMAND ${JAVAC} -Xlint:all -Werror -cp ${BRIDGE} -d ${HOST}
                  ${SRC}/HostActivity.java ${SRC}/tumbleroo.java
                RESULT_VARIABLE host_result)
if(NOT host_result EQUAL 0)
  message(FATAL_ERROR "javac failed for the host classes")
endif()
