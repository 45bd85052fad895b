# The sample's sounds and music, each a formula of the time t in seconds.

function(sample_sound name seconds formula)
    sample_ffmpeg(content/FishPackage/Assets/GameRes/Audio/${name} -f lavfi -i "aevalsrc='${formula}':d=${seconds}:s=48000")
endfunction()

# Rises within 2 ms and ends at zero, so that neither end clicks.
function(sample_effect name seconds formula)
    sample_sound(${name}.wav ${seconds} "min(t*500,1)*(1-t/${seconds})*(${formula})")
endfunction()

sample_effect(shot 0.22 "0.5*exp(-12*t)*sin(2*PI*(140*t-40*exp(-22*t)))+0.2*exp(-45*t)*(2*random(0)-1)")
sample_effect(hit 0.18 "0.6*exp(-16*t)*sin(2*PI*(180*t+1500*t*t))+0.12*exp(-60*t)*(2*random(0)-1)")
sample_effect(coin 0.5 "0.3*exp(-28*t)*sin(2*PI*1175*t)+0.3*clip((t-0.07)*500,0,1)*exp(-6*t)*sin(2*PI*1760*t)")
sample_effect(click 0.05 "0.4*exp(-70*t)*(sin(2*PI*1400*t)+0.4*sin(2*PI*2300*t))")

# Four bars of four seconds, on A, F, C and G: a fifth that swells and ebbs with each bar, under a slow figure of plucked
# notes. Every voice is silent at the bar line, and the file is lossless, so the loop has no seam.
set(root "110*pow(2,if(lt(t,4),0,if(lt(t,8),-4,if(lt(t,12),3,-2)))/12)")
set(pad "0.09*sin(PI*mod(t,4)/4)*(sin(2*PI*${root}*t)+0.6*sin(3*PI*${root}*t)+0.3*sin(4.01*PI*${root}*t))")
set(since "mod(t,0.5)")
set(overtone "if(lt(mod(t,1),0.5),if(lt(mod(t,2),1),2,4),if(lt(mod(t,4),3),3,4.5))")
set(pluck "0.11*min(${since}*100,1)*pow(1-2*${since},2)*sin(2*PI*${root}*${overtone}*${since})")
sample_sound(music.flac 16 "${pad}+${pluck}")
